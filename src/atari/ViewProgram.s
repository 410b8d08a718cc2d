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

        .export run, wait_frame

; In ANTIC mode 2 bit 7 of a screen code inverts its character when CHACTL bit 1 is set (the
; editor's inverse cells: LUM and BAK swapped) and blanks it when bit 0 is; mode 4 leaves
; those two bits alone and draws the pixels 11 of such a character in PF3 instead of PF2,
; as the editor does. Bit 2 would turn every character upside down.
CHACTL_INVERSE  = $02
NMIEN_VBI       = $40           ; the operating system's own setting
SETVBV_IMMEDIATE = 6

; Not loaded: tells the writer where the code goes, where it starts and where the values
; it fills in lie.
        .segment "HEADER"
        .word   cells
        .word   run
        .word   shown

        .segment "PROGRAM"

; ---- values for the view; the writer fills in those marked, at these offsets ----
; The page-2 cells the program changes, by their low byte, and what the view needs in each.
cells:  .byte   <SDLSTL, <(SDLSTL+1), <SDMCTL, <CHBAS, <CHACT, <GPRIOR
        .byte   <COLOR0, <(COLOR0+1), <(COLOR0+2), <(COLOR0+3), <(COLOR0+4)
SHADOWS = * - cells             ; what the display shows; then the interrupt's vector
        .byte   <VDSLST, <(VDSLST+1)
CELLS = * - cells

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
run:    ldx     #CELLS - 1
@keep:  ldy     cells,x
        lda     $0200,y
        sta     found,x
        dex
        bpl     @keep
        lda     VVBLKI
        sta     found_vvblki
        lda     VVBLKI + 1
        sta     found_vvblki + 1
        lda     #$FF            ; a key pressed before the start does not end the show
        sta     CH

        jsr     wait_frame      ; right after a vertical blank, the next is a frame away
        ldx     #CELLS - 1
@show:  ldy     cells,x
        lda     shown,x
        sta     $0200,y
        dex
        bpl     @show
        ; Players and missiles an earlier program left on would lie over the view: GTIA
        ; takes no more of their data and shows none. (The shown SDMCTL fetches none.)
        lda     #0
        sta     GRACTL
        ldx     #GRAFM - GRAFP0
@unseen:
        sta     GRAFP0,x
        dex
        bpl     @unseen
        lda     #SETVBV_IMMEDIATE
        ldy     #<vbi
        ldx     #>vbi
        jsr     SETVBV
        ; The view is in the hardware from this blank on; interrupts from here on come in
        ; the order of the table.
        jsr     wait_frame
        lda     nmien
        sta     NMIEN

@wait:  jsr     wait_frame
        lda     #0              ; no attract mode: the colours stay, however long
        sta     ATRACT
        lda     CH
        cmp     #$FF
        beq     @wait
        lda     #$FF            ; the key ends the show and goes no further
        sta     CH

        ; The loader's display list, fonts and colours go back while the view's interrupts
        ; still draw this frame's lines; the next blank puts them into the hardware, and
        ; only then do the interrupts stop. Stopped a frame before, that frame would show
        ; the view with every line in one font.
        ldx     #SHADOWS - 1
        jsr     put_back
        jsr     wait_frame
        lda     #NMIEN_VBI
        sta     NMIEN
        lda     #SETVBV_IMMEDIATE
        ldy     found_vvblki
        ldx     found_vvblki + 1
        jsr     SETVBV
        ldx     #CELLS - 1      ; the interrupt's vector too, now that none can come
        ; fall through

; Puts back the cells X..0 as they were found.
put_back:
        ldy     cells,x
        lda     found,x
        sta     $0200,y
        dex
        bpl     put_back
        rts

; Returns right after the next vertical blank.
wait_frame:
        lda     RTCLOK + 2
@same:  cmp     RTCLOK + 2
        beq     @same
        rts

; Immediate vertical blank: the table from its start, and the shadows into the hardware, as
; the operating system's deferred stage does. That stage skips a blank that interrupts an
; IRQ; skipped where the display list changes, it would show one list with the other's
; font for a frame.
vbi:    lda     #<dlis
        sta     dli_next + 1
        lda     SDMCTL
        sta     DMACTL
        lda     SDLSTL
        sta     DLISTL
        lda     SDLSTL + 1
        sta     DLISTH
        lda     CHBAS
        sta     CHBASE
        lda     CHACT
        sta     CHACTL
        lda     GPRIOR
        sta     PRIOR
        ldx     #4
@color: lda     COLOR0,x
        sta     COLPF0,x
        dex
        bpl     @color
        jmp     (found_vvblki)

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
