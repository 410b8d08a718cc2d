; The map program's vertical blank alone, for its count of cycles. The test loads a map
; program's file under this, says where the window is and what is held in `config`, and runs
; it twice with sim65 -c: once through the blank, once straight to the end. Both take the
; same steps but the blank's, so the difference is the blank's cycles, from its first
; instruction to its jump into the system's.

        .setcpu "6502"
        .include "atari.inc"
        .import prepare, vbi, pos_x, pos_y, found_vvblki

PV_EXIT         = $FFF9         ; sim65's exit(A)

        .segment "HARNESSHDR"
        .word   start, config

        .segment "HARNESS"
start:  ldx     #$FF
        txs
        jsr     prepare
        ldx     #3
@place: lda     window,x
        sta     pos_x,x
        dex
        bpl     @place
        .assert pos_y = pos_x + 2, error, "the position is x, then y"
        lda     joystick
        sta     PORTA
        lda     key
        sta     KBCODE
        cmp     #$FF
        lda     #$FF            ; SKSTAT bit 2 is low while a key is down
        bcs     @key
        and     #$FB
@key:   sta     SKSTAT
        lda     #<done
        sta     found_vvblki
        lda     #>done
        sta     found_vvblki + 1
        jmp     (through)
done:   lda     #0
        jmp     PV_EXIT

config:                         ; the test reads the two addresses and sets the rest
        .word   vbi, done
through: .word  done            ; one of them
window: .word   0, 0            ; the window's x in colour clocks, y in scan lines
joystick: .byte $FF             ; PORTA: a direction's bit low while it is held
key:    .byte   $FF             ; the key held, $FF none
