; The map as a program. The editor writes it into a DOS binary load file together with the
; two fonts, the map's rows and their tables, and fills in the values and the display list
; marked below. Run by DOS (or by any loader that calls RUNAD), it shows the map through a
; window and scrolls it, a colour clock and a scan line a frame, with the joystick in port 1
; or the arrow keys, until the fire button or any other key is pressed; then it puts back
; what it found and returns to its loader.
;
; Each line of the window has its own load-memory-scan and the scroll bits, and all but the
; last a display-list interrupt that gives the next line its row's font. The main loop reads
; what is held once a frame; the immediate vertical blank moves the window by it, writes
; HSCROL and VSCROL, points every line at its row and the interrupts at the fonts of the
; rows in sight. In the blank that starts the show and in those after it has ended, it puts
; the shadows into the hardware itself, as the view program does; in between only the font
; of the top line changes, which it writes itself.

        .setcpu "6502"
        .include "atari.inc"
        .include "Shadows.inc"

        .export run, wait_frame
        ; For the measurement of one frame's work in the tests.
        .export prepare, vbi, window, held, found_vvblki

CHACTL_INVERSE  = $02           ; as in the view program
MOST_LINES      = 27            ; 26 rows and the one that scrolls in below them
STOPPED         = 0             ; what the vertical blank does: the shadows into the hardware
STARTING        = 1             ; the same, and from the next blank on
RUNNING         = 2             ; move the window

; Zero page from the part the system leaves to programs, put back at the end. The row
; tables are read through it, as nothing else indexes a table that lies anywhere.
row_lo_at       = $CB           ; the low bytes of the rows in sight
row_hi_at       = $CD           ; their high bytes
column_hi       = $CF           ; the high byte of the first column fetched
ZP_FIRST        = row_lo_at
ZP_BYTES        = 5

        .segment "HEADER"
        .word   cells
        .word   run
        .word   shown
        .word   dl_lines

        .segment "PROGRAM"

; ---- values for the map; the writer fills in those marked, at these offsets ----
        SHADOW_CELLS

shown:  .word   0               ; +0  writer: the display list
        .byte   0               ; +2  writer: SDMCTL, display-list DMA and the window's width
        .byte   0               ; +3  writer: CHBAS, the font of the top row
        .byte   CHACTL_INVERSE  ; +4
        .byte   0               ; +5  GPRIOR
        .byte   0, 0, 0, 0, 0   ; +6  writer: COLOR0..COLOR4
        .word   dli             ; +11
        .assert * - shown = CELLS, error, "a value for each cell"
nmien:  .byte   NMIEN_VBI       ; +13 writer: $C0 when the window has more than one line
most_column:
        .word   0               ; +14 writer: the window's last place, its first column fetched
most_row:
        .word   0               ; +16 writer: and its top row
most_line:
        .byte   0               ; +18 writer: and the top row's first scan line shown (VSCROL)
lines:  .byte   1               ; +19 writer: the window's lines, 1..MOST_LINES
row_fonts:
        .word   0               ; +20 writer: the font page of each row, a byte a row
row_lo: .word   0               ; +22 writer: each row's address less 4, low bytes
row_hi: .word   0               ; +24 writer: high bytes
blends: .res    2 * 3, 0        ; +26 writer: the blends the top line takes when it shows a
                                ;     row's last scan line alone and the next row's font is
                                ;     the other, each its page (0 for none), the page of the
                                ;     font of its rows 0 to 6, and of its row 7

; ---- the display list: blank lines end at dl_lines, then a line for each row ----
dl_blank:
        .res    16, 0           ; writer: the blank lines above the window, ending here
dl_lines:
        .res    3 * MOST_LINES + 3, 0   ; writer: each line with its address, then the jump
dl_end:
        .assert (dl_blank & $FC00) = ((dl_end - 1) & $FC00), error, "ANTIC reads a display list within 1 KB"

; ---- state ----
; The window's place: its left edge at colour clock 4 * column - fine of the map (HSCROL
; moves a line right, and the wider fetch starts 4 bytes before the column, see the row
; tables), its top edge at scan line 8 * row + line.
window:
column: .word   0
fine:   .byte   0               ; HSCROL, 0..3
row:    .word   0
line:   .byte   0               ; VSCROL, 0..7
state:  .byte   STOPPED
armed:  .byte   0               ; the fire button has been seen up
held:   .byte   0               ; the directions held: up 1, down 2, left 4, right 8
lms_entry:
        .word   0               ; where the lines' addresses are written from, for `lines`
        .assert <lms_entry <> $FF, error, "JMP (lms_entry) would read across a page"
found:  .res    CELLS, 0
found_vvblki:
        .word   0
        .assert <found_vvblki <> $FF, error, "JMP (found_vvblki) would read across a page"
found_zp:
        .res    ZP_BYTES, 0

; The arrow keys, by bits 0 and 3 of their code: + left, * right, - up, = down.
arrow_held:
        .byte   4, 8, 0, 0, 0, 0, 0, 0, 1, 2

; ---- the program ----
run:    KEEP_WHAT_IS_FOUND
        ldx     #ZP_BYTES - 1
@zp:    lda     ZP_FIRST,x
        sta     found_zp,x
        dex
        bpl     @zp
        jsr     prepare
        TAKE_OVER

@wait:  NEXT_FRAME
        ; What the next blank moves by: the joystick's bits are low while held, and an
        ; arrow key counts while it is down.
        lda     PORTA
        eor     #$0F
        and     #$0F
        sta     held
        lda     SKSTAT
        and     #$04
        bne     @button
        lda     KBCODE
        jsr     arrow
        bcc     @button
        ora     held
        sta     held
@button:
        ; The fire button (as the system's blank reads it) ends it once it has been up: a
        ; button still held from the loader does not.
        lda     STRIG0
        beq     @fire
        sta     armed
        bne     @key
@fire:  lda     armed
        bne     @end
@key:   lda     CH
        cmp     #$FF
        beq     @wait
        ldx     #$FF            ; the key goes no further
        stx     CH
        jsr     arrow
        bcs     @wait           ; an arrow scrolls while it is held (the blank reads it)

@end:   lda     #STOPPED        ; the blanks from here on put the shadows into the hardware
        sta     state
        GIVE_BACK_THE_DISPLAY
        lda     #0              ; as the system sets them; the loader's lines do not scroll
        sta     HSCROL
        sta     VSCROL
        ldx     #ZP_BYTES - 1
@unzp:  lda     found_zp,x
        sta     ZP_FIRST,x
        dex
        bpl     @unzp
        ldx     #CELLS - 1      ; the interrupt's vector too, now that none can come
        ; fall through
        SHADOW_ROUTINES

; The window at the map's top-left corner: the display list as the writer left it, its
; scroll registers (which the loader's display list does not use), the top row's font in
; CHBAS and the interrupts at the font of the second row; the next blank puts it into the
; hardware, and the blanks after it move it. The blends the top line takes, made here.
prepare:
        lda     lines
        asl     a
        tax
        lda     lms_entries - 2,x
        sta     lms_entry
        lda     lms_entries - 1,x
        sta     lms_entry + 1
        lda     #0
        ldx     #line - window
@place: sta     window,x
        dex
        bpl     @place
        sta     held
        sta     HSCROL
        sta     VSCROL
        lda     row_fonts       ; the interrupts from the second row's font
        clc
        adc     #1
        sta     dli_next + 1
        lda     row_fonts + 1
        adc     #0
        sta     dli_next + 2
        lda     #STARTING
        sta     state
        ldx     #0
        jsr     make_blend
        ldx     #3
        ; fall through

; The blend at blends + X: a font with each character's rows 0 to 6 from one font and its
; row 7 from the other.
make_blend:
        lda     blends,x
        beq     @none
        sta     @to + 2
        lda     blends + 1,x
        sta     @rows + 2
        lda     blends + 2,x
        sta     @last_row + 2
        ldx     #4              ; pages
@page:  ldy     #0
@byte:  tya
        and     #7
        cmp     #7
        beq     @last_row
@rows:  lda     $FF00,y
        bcc     @to             ; always: A and 7 is below 7
@last_row:
        lda     $FF00,y
@to:    sta     $FF00,y
        iny
        bne     @byte
        inc     @to + 2
        inc     @rows + 2
        inc     @last_row + 2
        dex
        bne     @page
@none:  rts

; A key code in A: carry set and the direction in `held`'s bits in A for +, *, - and =,
; with Control or without; carry clear for any other.
arrow:  tay
        and     #$76            ; Shift, and every key but these four, leaves other bits
        cmp     #$06
        bne     @other
        tya
        and     #$09
        tay
        lda     arrow_held,y
        sec
        rts
@other: clc
        rts

; ---- the immediate vertical blank ----
vbi:    lda     state
        cmp     #RUNNING
        beq     @up
        cmp     #STARTING
        bne     @stopped
        lda     #RUNNING
        sta     state
@stopped:
        jmp     copy_shadows

@up:    cld                     ; the sums below in binary, whatever was interrupted
        lsr     held
        bcc     @down
        lda     line
        ora     row
        ora     row + 1
        beq     @down           ; at the top edge
        dec     line
        bpl     @down
        lda     #7
        sta     line
        lda     row
        bne     @up_row
        dec     row + 1
@up_row:
        dec     row
@down:  lsr     held
        bcc     @left
        lda     row
        cmp     most_row
        lda     row + 1
        sbc     most_row + 1
        bcc     @down_line      ; above the last row
        lda     line
        cmp     most_line
        bcs     @left           ; at the bottom edge
@down_line:
        inc     line
        lda     line
        cmp     #8
        bcc     @left
        lda     #0
        sta     line
        inc     row
        bne     @left
        inc     row + 1
@left:  lsr     held
        bcc     @right
        lda     column
        ora     column + 1
        beq     @right          ; at the left edge (fine is 0 there)
        inc     fine
        lda     fine
        cmp     #4
        bcc     @right
        lda     #0
        sta     fine
        lda     column
        bne     @left_column
        dec     column + 1
@left_column:
        dec     column
@right: lsr     held
        bcc     @place
        lda     fine
        bne     @right_fine     ; left of the column
        lda     column
        cmp     most_column
        lda     column + 1
        sbc     most_column + 1
        bcs     @place          ; at the right edge
@right_fine:
        dec     fine
        bpl     @place
        lda     #3
        sta     fine
        inc     column
        bne     @place
        inc     column + 1

@place: lda     fine
        sta     HSCROL
        lda     line
        sta     VSCROL
        ; The tables from the top row on: the rows' addresses and fonts.
        ldy     row
        tya
        clc
        adc     row_lo
        sta     row_lo_at
        lda     row + 1
        adc     row_lo + 1
        sta     row_lo_at + 1
        tya
        clc
        adc     row_hi
        sta     row_hi_at
        lda     row + 1
        adc     row_hi + 1
        sta     row_hi_at + 1
        tya                     ; the top row's font, and the next, where the interrupts
        clc                     ; step on from
        adc     row_fonts
        sta     @top_font + 1
        tax
        lda     row + 1
        adc     row_fonts + 1
        sta     @top_font + 2
        inx
        stx     dli_next + 1
        stx     @next_font + 1
        bne     @same_page
        adc     #1              ; the carry is clear
@same_page:
        sta     dli_next + 2
        sta     @next_font + 2
@top_font:
        lda     $FFFF
        ; Where the top line is the row's last scan line alone, the interrupt after it comes
        ; too late (that scan line's fetches leave the processor almost no cycles) for the
        ; next row's first scan lines: when the next row's font is the other, the top line
        ; takes a blend of the two, with this row's font's last rows and the next's others.
        ldx     line
        cpx     #7
        bne     @top
@next_font:
        cmp     $FFFF
        beq     @top
        cmp     blends + 2      ; the first blend's last rows are from this font
        beq     @first_blend
        lda     blends + 3
        bne     @top            ; always: a page above zero
@first_blend:
        lda     blends
@top:   sta     CHBAS
        sta     CHBASE
        ; Each line's address: its row's plus the first column, from the last line up.
        ; No sum passes $FFFF, so the carry is clear from one line to the next.
        lda     column + 1
        sta     column_hi
        ldx     column
        ldy     lines
        dey
        clc
        jmp     (lms_entry)

lms_lines:
        .repeat MOST_LINES, k
        txa
        adc     (row_lo_at),y
        sta     dl_lines + 3 * (MOST_LINES - 1 - k) + 1
        lda     column_hi
        adc     (row_hi_at),y
        sta     dl_lines + 3 * (MOST_LINES - 1 - k) + 2
        dey
        .endrep
LINE_CODE = (* - lms_lines) / MOST_LINES
        .assert * - lms_lines = MOST_LINES * LINE_CODE, error, "the same code for each line"
        jmp     (found_vvblki)

copy_shadows:
        COPY_SHADOWS

; Where the blank starts writing the lines' addresses, for 1..MOST_LINES lines.
lms_entries:
        .repeat MOST_LINES, n
        .word   lms_lines + (MOST_LINES - 1 - n) * LINE_CODE
        .endrep

; Display-list interrupt, on the last scan line of a line: the next row's font, stored in
; the horizontal blank before the next line begins.
dli:    pha
dli_next:
        lda     $FFFF           ; the blank sets it to the second row's font, each interrupt steps it
        sta     WSYNC
        sta     CHBASE
        inc     dli_next + 1
        bne     @same_page
        inc     dli_next + 2
@same_page:
        pla
        rti
