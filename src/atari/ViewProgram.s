; The view as a program. The editor writes it into a DOS binary load file together with the
; two fonts, the screen memory and the display list, and fills in the values marked below.
; Run by DOS (or by any loader that calls RUNAD), it shows the view until a key is pressed,
; then puts back what it found and returns to its loader.
;
; Everything goes through the operating system's shadow registers, so each change reaches
; the hardware at one vertical blank, all together. One display-list interrupt sits on each
; text line after which the font changes; a handler on the immediate vertical blank starts
; the font table afresh each frame and puts the shadows into the hardware itself.

        .setcpu "6502"
        .include "atari.inc"
        .include "Shadows.inc"

        .export run, wait_frame

; In ANTIC mode 2 bit 7 of a screen code inverts its character when CHACTL bit 1 is set (the
; editor's inverse cells: LUM and BAK swapped) and blanks it when bit 0 is; mode 4 leaves
; those two bits alone and draws the pixels 11 of such a character in PF3 instead of PF2,
; as the editor does. Bit 2 would turn every character upside down.
CHACTL_INVERSE  = $02

; Not loaded: tells the writer where the code goes, where it starts and where the values
; it fills in lie.
        .segment "HEADER"
        .word   cells
        .word   run
        .word   shown

        .segment "PROGRAM"

; ---- values for the view; the writer fills in those marked, at these offsets ----
; The page-2 cells the program changes, and what the view needs in each.
        SHADOW_CELLS

shown:  .word   0               ; +0  writer: the display list
        .byte   0               ; +2  writer: SDMCTL, display-list DMA and playfield width
        .byte   0               ; +3  writer: CHBAS, the page of the top line's font
        .byte   CHACTL_INVERSE  ; +4
        .byte   0               ; +5  GPRIOR: no GTIA mode over the text
        .byte   0, 0, 0, 0, 0   ; +6  writer: COLOR0..COLOR4, that is PF0, PF1, PF2, PF3, BAK
        .word   dli             ; +11
        .assert * - shown = CELLS, error, "a value for each cell"
nmien:  .byte   NMIEN_VBI       ; +13 writer: $C0 when the display list has interrupts
dlis:   .res    25, 0           ; +14 writer: CHBASE for the line after each interrupt, top to bottom
        .assert >dlis = >(dlis + 24), error, "the interrupt steps through the table by its low byte"

found:  .res    CELLS, 0        ; what the cells held at the start
found_vvblki:
        .word   0
        .assert <found_vvblki <> $FF, error, "JMP (found_vvblki) would read across a page"

; ---- the program ----
run:    KEEP_WHAT_IS_FOUND
        TAKE_OVER

@wait:  NEXT_FRAME
        lda     CH
        cmp     #$FF
        beq     @wait
        lda     #$FF            ; the key ends the show and goes no further
        sta     CH

        GIVE_BACK_THE_DISPLAY
        ldx     #CELLS - 1      ; the interrupt's vector too, now that none can come
        ; fall through
        SHADOW_ROUTINES

; Immediate vertical blank: the table from its start, and the shadows into the hardware.
vbi:    lda     #<dlis
        sta     dli_next + 1
        COPY_SHADOWS

; Display-list interrupt, on the last scan line of a text line: the next line's font, stored
; in the horizontal blank before that line begins.
dli:    pha
dli_next:
        lda     dlis            ; the vertical blank resets this low byte, each interrupt steps it
        sta     WSYNC
        sta     CHBASE
        inc     dli_next + 1
        pla
        rti
