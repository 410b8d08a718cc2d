; The map program's vertical blank alone, for its count of cycles. The test loads a map
; program's file under this, says where the window is and what is held in `config`, and runs
; it twice with sim65 -c: once through the blank, once straight to the end. Both take the
; same steps but the blank's, so the difference is the blank's cycles, from its first
; instruction to its jump into the system's.

        .setcpu "6502"
        .import prepare, vbi, window, held, found_vvblki

PV_EXIT         = $FFF9         ; sim65's exit(A)
WINDOW_BYTES    = 6             ; column, fine, row, line

        .segment "HARNESSHDR"
        .word   start, config

        .segment "HARNESS"
start:  ldx     #$FF
        txs
        jsr     prepare
        jsr     vbi_once        ; the blank that starts the show
        ldx     #WINDOW_BYTES - 1
@place: lda     place,x
        sta     window,x
        dex
        bpl     @place
        lda     directions
        sta     held
        lda     #<done
        sta     found_vvblki
        lda     #>done
        sta     found_vvblki + 1
        jmp     (through)
done:   lda     #0
        jmp     PV_EXIT

; The first blank, which puts the shadows into the hardware and returns through the
; system's vector: here an RTI to the caller.
vbi_once:
        lda     #<@back
        sta     found_vvblki
        lda     #>@back
        sta     found_vvblki + 1
        jmp     vbi
@back:  rts

config:                         ; the test reads the two addresses and sets the rest
        .word   vbi, done
through: .word  done            ; one of them
place:  .res    WINDOW_BYTES, 0 ; the window: its first column (2), fine scroll, top row (2), line
directions:
        .byte   0               ; held: up 1, down 2, left 4, right 8
