; The view program's machine, in sim65. sim65 runs 6502 code over plain memory: no display,
; no interrupts, no operating system. This harness stands in for what the program meets on
; an Atari under DOS: the shadow registers and vectors of page 2 as DOS leaves them, SETVBV,
; the vertical-blank processing that copies the shadows into the hardware, and the display
; itself, which walks the display list in effect each frame and raises every display-list
; interrupt it asks for. The program's wait for the next frame is redirected here: each
; call draws the rest of a frame, then runs the vertical blank. In frame KEY_FRAME a key is
; pressed. Every frame drawn is written down: the display list, DMA, players and missiles,
; and the character base of each line.
;
; The operating system's vertical blank skips its deferred stage (the shadows into the
; hardware) when it interrupts an IRQ; skip_config makes that happen on every odd (1) or
; even (2) frame, or never (0).
;
; The test composes the memory: the program file's segments, then this harness at $2000.
; The report goes to standard output (its layout is in view_program_machine.h).

        .setcpu "6502"
        .include "atari.inc"
        .import run, wait_frame

KEY_FRAME       = 5             ; the frame in which the key is pressed and the screen recorded
AFTER_FRAMES    = 2             ; frames drawn once the program has returned
FRAME_LIMIT     = 40            ; a program still running then never returns
KEY_CODE        = $21           ; the space bar, as the keyboard interrupt leaves it in CH
MAX_LINES       = 32
FRAME_RECORD    = 6 + MAX_LINES ; DLISTL, DLISTH, DMACTL, GRACTL, GRAFP0..GRAFM or'd, lines, CHBASE each
PV_WRITE        = $FFF7         ; sim65's write(fd, buffer, count)
PV_EXIT         = $FFF9         ; sim65's exit(A)

FAULT_REGISTERS = $01           ; a display-list interrupt changed A, X or Y
FAULT_NO_WSYNC  = $02           ; a display-list interrupt did not wait for the horizontal blank
FAULT_STACK     = $04           ; the program did not return with the stack it was called with
FAULT_DISPLAY   = $08           ; the display list never reached its jump and wait
FAULT_ENDLESS   = $10           ; the program did not return

sp      = $F0                   ; sim65's argument stack, as the file header tells it
ptr     = $F2                   ; the display's fetch address
ins     = $F4                   ; the display-list instruction being drawn
log     = $F6                   ; where the next frame is written down

        .segment "HARNESSHDR"
        .word   start, skip_config

        .segment "HARNESS"
start:  ldx     #$FF
        txs
        lda     #<$C000
        sta     sp
        lda     #>$C000
        sta     sp + 1
        jsr     as_dos_leaves_it
        ldx     #2              ; the operating system's SETVBV, and frames for the waits
@patch: lda     jump_setvbv,x
        sta     SETVBV,x
        lda     jump_frame,x
        sta     wait_frame,x
        dex
        bpl     @patch
        lda     #<r_frame_log
        sta     log
        lda     #>r_frame_log
        sta     log + 1
        jsr     vertical_blank  ; DOS's screen in the hardware
        lda     skip_config
        sta     skip_mode
        ldx     #0
@before:
        lda     $0200,x
        sta     r_page2_before,x
        dex
        bne     @before

        tsx
        stx     stack
        jsr     run
        tsx
        cpx     stack
        beq     @returned
        lda     #FAULT_STACK
        jsr     fault
@returned:
        ldx     #0
@after: lda     $0200,x
        sta     r_page2_after,x
        dex
        bne     @after
        ldx     #15
@antic: lda     ANTIC,x
        sta     r_antic_after,x
        dex
        bpl     @antic
        ldx     #AFTER_FRAMES   ; the loader's screen goes on
@later: jsr     frame
        dex
        bne     @later
        ; fall through

report: lda     faults
        sta     r_faults
        lda     frames
        sta     r_frames
        ; write(1, r_report, REPORT_SIZE): the file first, then the buffer, on sim65's stack
        lda     sp
        sec
        sbc     #4
        sta     sp
        lda     sp + 1
        sbc     #0
        sta     sp + 1
        ldy     #0
        lda     #<r_report
        sta     (sp),y
        iny
        lda     #>r_report
        sta     (sp),y
        iny
        lda     #1
        sta     (sp),y
        iny
        lda     #0
        sta     (sp),y
        lda     #<REPORT_SIZE
        ldx     #>REPORT_SIZE
        jsr     PV_WRITE
        cmp     #<REPORT_SIZE
        bne     @short
        cpx     #>REPORT_SIZE
        bne     @short
        lda     #0
        jmp     PV_EXIT
@short: lda     #1
        jmp     PV_EXIT

fault:  ora     faults
        sta     faults
        rts

jump_setvbv:
        jmp     setvbv
jump_frame:
        jmp     frame

; Page 2 and the hardware as DOS's menu leaves them, with values the program must not keep:
; a GTIA mode in GPRIOR, CHACTL blanking inverse characters, a key waiting in CH, and the
; players and missiles of an earlier program on, their DMA and their graphics.
as_dos_leaves_it:
        ldx     #dos_end - dos_cells - 1
@cell:  ldy     dos_cells,x
        lda     dos_values,x
        sta     $0200,y
        dex
        bpl     @cell
        lda     #NMIEN_VBI
        sta     NMIEN
        lda     #$03
        sta     GRACTL
        lda     #$FF
        ldx     #GRAFM - GRAFP0
@players:
        sta     GRAFP0,x
        dex
        bpl     @players
        rts

NMIEN_VBI = $40
dos_cells:
        .byte   <SDLSTL, <(SDLSTL+1), <SDMCTL, <CHBAS, <CHACT, <GPRIOR
        .byte   <COLOR0, <(COLOR0+1), <(COLOR0+2), <(COLOR0+3), <(COLOR0+4)
        .byte   <VDSLST, <(VDSLST+1), <VVBLKI, <(VVBLKI+1), <VVBLKD, <(VVBLKD+1), <CH
dos_end:
dos_values:
        .word   dos_display_list
        .byte   $3E, $E0, $03, $C1
        .byte   $14, $2A, $3C, $46, $58
        .word   no_dli, system_vbi, exit_vbi
        .byte   KEY_CODE

dos_display_list:
        .byte   $70, $70, $70, $42
        .word   dos_screen
        .byte   $02, $41
        .word   dos_display_list
dos_screen:
        .res    80, 0

no_dli: rti

; SETVBV for the two vectors the program may set: A = 6 immediate, 7 deferred, Y/X the address.
setvbv: cmp     #7
        beq     @deferred
        sty     VVBLKI
        stx     VVBLKI + 1
        rts
@deferred:
        sty     VVBLKD
        stx     VVBLKD + 1
        rts

; The operating system's vertical blank, past the immediate vector: the clock, then the
; shadows into the hardware, then the deferred vector.
system_vbi:
        inc     RTCLOK + 2
        bne     @clock
        inc     RTCLOK + 1
@clock: lda     skip_mode
        beq     @deferred
        clc
        adc     frames
        lsr     a
        bcc     exit_vbi        ; frames + skip_mode even: an IRQ was in service
@deferred:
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
        jmp     (VVBLKD)
exit_vbi:
        pla
        tay
        pla
        tax
        pla
        rti

; A vertical-blank interrupt: the processor's push of the return address and the flags,
; the operating system's of A, X and Y, then its jump through VVBLKI.
vertical_blank:
        bit     NMIEN
        bvc     @off
        lda     #>@back
        pha
        lda     #<@back
        pha
        php
        pha
        txa
        pha
        tya
        pha
        jmp     (VVBLKI)
@back:
@off:   rts

; A display-list interrupt, which must come back with A, X and Y as they were and must have
; waited for the horizontal blank (written WSYNC) before it changed anything.
display_list_interrupt:
        stx     kept_x
        sty     kept_y
        lda     #0
        sta     WSYNC
        lda     #>@back
        pha
        lda     #<@back
        pha
        php
        lda     #$A5
        ldx     #$5A
        ldy     #$C3
        jmp     (VDSLST)
@back:  cmp     #$A5
        bne     @changed
        cpx     #$5A
        bne     @changed
        cpy     #$C3
        beq     @kept
@changed:
        lda     #FAULT_REGISTERS
        jsr     fault
@kept:  lda     WSYNC
        bne     @waited
        lda     #FAULT_NO_WSYNC
        jsr     fault
@waited:
        inc     r_interrupts
        ldx     kept_x
        ldy     kept_y
        rts

; The display draws a frame from the display list in the hardware: each text or graphics
; line is drawn with the character base of that moment, and an interrupt on a line comes
; at its end, before the next one.
draw_frame:
        lda     DLISTL
        sta     ptr
        lda     DLISTH
        sta     ptr + 1
        lda     #0
        sta     r_lines
        sta     r_interrupts
        ldx     #0              ; at most 256 instructions
@next:  jsr     fetch
        sta     ins
        and     #$0F
        beq     @interrupt      ; blank lines
        cmp     #$01
        beq     @jump
        ldy     r_lines
        cpy     #MAX_LINES
        bcs     @counted
        lda     CHBASE
        sta     r_chbase,y
        inc     r_lines
@counted:
        lda     ins
        and     #$40
        beq     @interrupt
        jsr     fetch           ; the line's screen address
        jsr     fetch
@interrupt:
        lda     ins
        bpl     @step
        bit     NMIEN
        bpl     @step
        jsr     display_list_interrupt
@step:  dex
        bne     @next
        lda     #FAULT_DISPLAY
        jmp     fault
@jump:  jsr     fetch
        pha
        jsr     fetch
        sta     ptr + 1
        pla
        sta     ptr
        lda     ins
        and     #$40
        beq     @step           ; a plain jump goes on drawing
        rts                     ; the jump that waits for the vertical blank ends the frame

; The frame just drawn, into the frame log.
write_down:
        ldy     #0
        lda     DLISTL
        sta     (log),y
        iny
        lda     DLISTH
        sta     (log),y
        iny
        lda     DMACTL
        sta     (log),y
        iny
        lda     GRACTL
        sta     (log),y
        iny
        lda     #0
        ldx     #GRAFM - GRAFP0
@graphics:
        ora     GRAFP0,x
        dex
        bpl     @graphics
        sta     (log),y
        iny
        ldx     #0
@lines: lda     r_lines,x       ; the count, then CHBASE of each line
        sta     (log),y
        iny
        inx
        cpx     #MAX_LINES + 1
        bne     @lines
        lda     log
        clc
        adc     #FRAME_RECORD
        sta     log
        bcc     @done
        inc     log + 1
@done:  rts

fetch:  ldy     #0
        lda     (ptr),y
        inc     ptr
        bne     @done
        inc     ptr + 1
@done:  rts

; In place of the program's wait for the next frame: the rest of the frame, then the
; vertical blank. Like the real wait it keeps X and Y.
frame:  stx     frame_x
        sty     frame_y
        jsr     draw_frame
        jsr     write_down
        inc     frames
        lda     frames
        cmp     #KEY_FRAME
        bne     @blank
        ldx     #31
@gtia:  lda     GTIA,x
        sta     r_gtia,x
        dex
        bpl     @gtia
        ldx     #15
@antic: lda     ANTIC,x
        sta     r_antic,x
        dex
        bpl     @antic
        ldx     #MAX_LINES
@lines: lda     r_lines,x
        sta     r_shown_lines,x
        dex
        bpl     @lines
        lda     r_interrupts
        sta     r_shown_interrupts
@blank: jsr     vertical_blank
        lda     frames
        cmp     #KEY_FRAME
        bne     @no_key
        lda     #KEY_CODE
        sta     CH
@no_key: lda     frames
        cmp     #FRAME_LIMIT
        bcc     @go_on
        lda     #FAULT_ENDLESS
        jsr     fault
        jmp     report
@go_on: ldx     frame_x
        ldy     frame_y
        rts

skip_config: .byte 0             ; the test sets it
skip_mode: .byte 0
stack:  .byte   0
faults: .byte   0
frames: .byte   0
kept_x: .byte   0
kept_y: .byte   0
frame_x: .byte  0
frame_y: .byte  0
r_lines: .byte  0               ; the frame being drawn
r_chbase: .res  MAX_LINES, 0
r_interrupts: .byte 0

; ---- the report ----
r_report:
r_page2_before: .res 256, 0     ; page 2 before the program ran
r_page2_after:  .res 256, 0     ; page 2 after it returned
r_gtia:         .res 32, 0      ; GTIA in the frame the key was pressed
r_antic:        .res 16, 0      ; ANTIC in that frame
r_antic_after:  .res 16, 0      ; ANTIC after the program returned
r_shown_lines:  .res 1 + MAX_LINES, 0   ; that frame's lines, then CHBASE at each
r_shown_interrupts: .byte 0     ; display-list interrupts in that frame
r_faults:       .byte 0
r_frames:       .byte 0         ; frames drawn in all
r_frame_log:    .res FRAME_LIMIT * FRAME_RECORD, 0  ; each frame drawn, FRAME_RECORD bytes
REPORT_SIZE = * - r_report
