; The machine of the editor's Atari programs (the view, the map), in sim65. sim65 runs 6502
; code over plain memory: no display, no interrupts, no operating system. This harness
; stands in for what a program meets on an Atari under DOS: the shadow registers and
; vectors of page 2 as DOS leaves them, SETVBV, the vertical-blank processing that copies
; the shadows into the hardware, the joystick, its button and the keyboard, and the display
; itself, which walks the display list in effect each frame and raises every display-list
; interrupt it asks for. The program's wait for the next frame is redirected here: each
; call draws the rest of a frame, then runs the vertical blank. Every frame drawn is written
; down: the display list, DMA, the scroll registers, players and missiles, and each line's
; instruction, screen address and character base.
;
; The test sets the run up in `config`: which frame's hardware to keep (record_frame), the
; input as a script of steps (for so many frames: the joystick's port, its button, a key
; held or $FF; a key is pressed into CH when its step begins, as the keyboard interrupt
; does), and whether the operating system's vertical blank skips its deferred stage (the
; shadows into the hardware), as it does when it interrupts an IRQ: on every odd (1) or
; even (2) frame, or never (0). As built: a key (the space bar) in frame 5, the frame kept.
;
; The test composes the memory: the program file's segments, then this harness at $0600.
; The report goes to standard output (its layout is in view_program_machine.h): the report
; below, the frame log, then the memory from $4000 to $BFFF as the program left it.

        .setcpu "6502"
        .include "atari.inc"
        .import run, wait_frame

AFTER_FRAMES    = 2             ; frames drawn once the program has returned
FRAME_LIMIT     = 100           ; a program still running then never returns
STEPS           = 16
MAX_LINES       = 28
LINE_RECORD     = 4             ; CHBASE, the instruction, the screen address
FRAME_HEAD      = 9             ; DLISTL, DLISTH, DMACTL, GRACTL, GRAFP0..GRAFM or'd,
                                ; HSCROL, VSCROL, interrupts, lines
FRAME_RECORD    = FRAME_HEAD + LINE_RECORD * MAX_LINES
FRAME_LOG       = $1000         ; FRAME_LIMIT records, after this harness, below what a program loads
PV_WRITE        = $FFF7         ; sim65's write(fd, buffer, count)
PV_EXIT         = $FFF9         ; sim65's exit(A)
SKSTAT_KEY_UP   = $04           ; SKSTAT bit 2: no key down

FAULT_REGISTERS = $01           ; a display-list interrupt changed A, X or Y
FAULT_NO_WSYNC  = $02           ; a display-list interrupt did not wait for the horizontal blank
FAULT_STACK     = $04           ; the program did not return with the stack it was called with
FAULT_DISPLAY   = $08           ; the display list never reached its jump and wait
FAULT_ENDLESS   = $10           ; the program did not return

sp      = $F0                   ; sim65's argument stack, as the file header tells it
ptr     = $F2                   ; the display's fetch address
ins     = $F4                   ; the display-list instruction being drawn
log     = $F6                   ; where the next frame is written down
line    = $F8                   ; where the line being drawn is written down

        .segment "HARNESSHDR"
        .word   start, config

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
        lda     #<FRAME_LOG
        sta     log
        lda     #>FRAME_LOG
        sta     log + 1
        jsr     vertical_blank  ; DOS's screen in the hardware
        lda     skip_config
        sta     skip_mode
        ldx     #0
@before:
        lda     $0200,x
        sta     r_page2_before,x
        lda     $00,x
        sta     r_page0_before,x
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
        lda     $00,x
        sta     r_page0_after,x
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
        ldx     #3
@report:
        lda     report_part,x
        sta     out_buffer,x
        dex
        bpl     @report
        jsr     write_out
        bne     @short
        ldx     #3
@log:   lda     log_part,x
        sta     out_buffer,x
        dex
        bpl     @log
        jsr     write_out
        bne     @short
        ldx     #3
@memory:
        lda     memory_part,x
        sta     out_buffer,x
        dex
        bpl     @memory
        jsr     write_out
        bne     @short
        lda     #0
        jmp     PV_EXIT
@short: lda     #1
        jmp     PV_EXIT

LOG_SIZE = FRAME_LIMIT * FRAME_RECORD
        .assert FRAME_LOG + LOG_SIZE <= $4000, error, "the frame log runs into what a program loads"
report_part:
        .word   r_report, REPORT_SIZE
log_part:
        .word   FRAME_LOG, LOG_SIZE
memory_part:                    ; what the program loaded and made, as it left it
        .word   MEMORY_FROM, MEMORY_TO - MEMORY_FROM
MEMORY_FROM     = $4000
MEMORY_TO       = $C000

; write(1, out_buffer, out_size); Z set when all of it was written.
write_out:
        lda     sp
        sec
        sbc     #4
        sta     sp
        lda     sp + 1
        sbc     #0
        sta     sp + 1
        ldy     #0
        lda     out_buffer
        sta     (sp),y
        iny
        lda     out_buffer + 1
        sta     (sp),y
        iny
        lda     #1
        sta     (sp),y
        iny
        lda     #0
        sta     (sp),y
        lda     out_size
        ldx     out_size + 1
        jsr     PV_WRITE
        cmp     out_size
        bne     @done
        cpx     out_size + 1
@done:  rts

fault:  ora     faults
        sta     faults
        rts

jump_setvbv:
        jmp     setvbv
jump_frame:
        jmp     frame

; Page 2 and the hardware as DOS's menu leaves them, with values the program must not keep:
; a GTIA mode in GPRIOR, CHACTL blanking inverse characters, a key waiting in CH, and the
; players and missiles of an earlier program on, their DMA and their graphics, and values in
; the zero page's part for programs. The joystick and the keyboard are at rest.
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
        jsr     at_rest
        lda     #0
        sta     HSCROL
        sta     VSCROL
        ldx     #USER_ZP_END - USER_ZP  ; what a program before left in the zero page's user part
@user:  txa
        ora     #$A0
        sta     USER_ZP,x
        dex
        bpl     @user
        rts
USER_ZP         = $CB
USER_ZP_END     = $D1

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
        .byte   $21             ; the space bar, waiting in CH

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
        lda     trigger         ; the joystick's button, as the stage reads it
        sta     STRIG0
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
        inc     interrupts
        ldx     kept_x
        ldy     kept_y
        rts

; The display draws a frame from the display list in the hardware: each text or graphics
; line is drawn with the character base of that moment, and an interrupt on a line comes
; at its end, before the next one. Each line is written down as it is drawn.
draw_frame:
        lda     DLISTL
        sta     ptr
        lda     DLISTH
        sta     ptr + 1
        lda     log
        clc
        adc     #FRAME_HEAD
        sta     line
        lda     log + 1
        adc     #0
        sta     line + 1
        lda     #0
        sta     lines
        sta     interrupts
        ldx     #0              ; at most 256 instructions
@next:  jsr     fetch
        sta     ins
        and     #$0F
        beq     @interrupt      ; blank lines
        cmp     #$01
        beq     @jump
        lda     lines
        cmp     #MAX_LINES
        bcs     @unrecorded
        inc     lines
        ldy     #0
        lda     CHBASE
        sta     (line),y
        iny
        lda     ins
        sta     (line),y
        and     #$40
        beq     @recorded
        jsr     fetch           ; the line's screen address
        ldy     #2
        sta     (line),y
        jsr     fetch
        ldy     #3
        sta     (line),y
@recorded:
        lda     line
        clc
        adc     #LINE_RECORD
        sta     line
        bcc     @interrupt
        inc     line + 1
        bne     @interrupt
@unrecorded:
        lda     ins
        and     #$40
        beq     @interrupt
        jsr     fetch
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

; The frame just drawn: its head, before the lines written as they were drawn.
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
        lda     HSCROL
        sta     (log),y
        iny
        lda     VSCROL
        sta     (log),y
        iny
        lda     interrupts
        sta     (log),y
        iny
        lda     lines
        sta     (log),y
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

; The joystick centred, its button up, no key down.
at_rest:
        lda     #$FF
        sta     PORTA
        sta     KBCODE
        lda     #1
        sta     trigger
        lda     #$FF
        sta     SKSTAT
        rts

; The script's input for the coming blank: the next step when one has run out.
inputs: lda     step_left
        bne     @held
        ldx     step_at
        cpx     #STEPS * 4
        bcs     at_rest
        lda     steps,x
        beq     at_rest         ; the script has ended
        sta     step_left
        inx
        inx
        inx
        inx
        stx     step_at
        lda     steps - 1,x     ; a key pressed, into CH as the keyboard interrupt puts it
        cmp     #$FF
        beq     @held
        sta     CH
@held:  dec     step_left
        ldx     step_at
        lda     steps - 3,x
        sta     PORTA
        lda     steps - 2,x
        sta     trigger
        lda     steps - 1,x
        sta     KBCODE
        cmp     #$FF
        lda     #$FF            ; SKSTAT bit 2 is low while a key is down
        bcs     @key
        and     #<~SKSTAT_KEY_UP
@key:   sta     SKSTAT
        rts

; In place of the program's wait for the next frame: the rest of the frame, then the
; vertical blank. Like the real wait it keeps X and Y.
frame:  stx     frame_x
        sty     frame_y
        jsr     draw_frame
        jsr     write_down
        inc     frames
        lda     frames
        cmp     record_frame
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
@blank: jsr     inputs
        jsr     vertical_blank
        lda     frames
        cmp     #FRAME_LIMIT
        bcc     @go_on
        lda     #FAULT_ENDLESS
        jsr     fault
        jmp     report
@go_on: ldx     frame_x
        ldy     frame_y
        rts

config:                         ; the test sets it
skip_config: .byte 0
record_frame: .byte 5
steps:  .byte   4, $FF, 1, $FF  ; frames, PORTA, TRIG0, the key held ($FF none)
        .byte   1, $FF, 1, KEY_SPACE
        .res    (STEPS - 2) * 4, 0
skip_mode: .byte 0
trigger: .byte  1               ; TRIG0, which the display's GRAFP3 shares in sim65's plain memory
step_at: .byte  0
out_buffer: .word 0
out_size: .word 0
step_left: .byte 0
stack:  .byte   0
faults: .byte   0
frames: .byte   0
kept_x: .byte   0
kept_y: .byte   0
frame_x: .byte  0
frame_y: .byte  0
lines:  .byte   0               ; the frame being drawn
interrupts: .byte 0

; ---- the report; the frame log follows it ----
r_report:
r_page2_before: .res 256, 0     ; page 2 before the program ran
r_page2_after:  .res 256, 0     ; page 2 after it returned
r_page0_before: .res 256, 0     ; page 0 likewise (this harness's own from sp on aside)
r_page0_after:  .res 256, 0
r_gtia:         .res 32, 0      ; GTIA in the frame kept
r_antic:        .res 16, 0      ; ANTIC in that frame
r_antic_after:  .res 16, 0      ; ANTIC after the program returned
r_faults:       .byte 0
r_frames:       .byte 0         ; frames drawn in all
REPORT_SIZE = * - r_report
