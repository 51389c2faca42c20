/*
 * Quorvan Logo engine: the host interface.
 *
 * A host drives the engine through one entry, EngineExecute. It creates an engine
 * (QUORVAN_CMD_CREATE), gives it a result callback, has it create its turtle window as a
 * child of one of the host's widgets (QUORVAN_CMD_CREATE_WINDOW), and from then on copies
 * NUL-terminated Logo text into the engine's input buffer (QUORVAN_CMD_INPUT_BUFFER) and
 * issues QUORVAN_CMD_RUN. A run is synchronous: it returns when the text has been read and
 * evaluated, when an error has unwound it, or when a stop or pause request has ended it.
 * While it runs the engine dispatches pending Qt events between evaluation steps, so the
 * host's own event handlers may ask it to stop (QUORVAN_CMD_STOP) or pause
 * (QUORVAN_CMD_PAUSE) during a run.
 *
 * Everything runs on the GUI thread; the host must have created its QApplication before
 * QUORVAN_CMD_CREATE_WINDOW. Errors inside Logo programs are shown by the engine itself in
 * a modal message box titled "Logo" and end the run; the run command still returns 1.
 * Only STOP and PAUSE may come from another thread (see Threads below).
 *
 * Argument and result are pointer-sized so that pointers (the input buffer, callbacks, the
 * parent widget, the turtle window) fit on a 64-bit system; results that are numbers keep
 * their values (0x00010000, -1, sign extension).
 *
 * Typical host order: CREATE; SET_HOST_CALLBACK; CREATE_WINDOW; SET_GRAPHICS_HOOK (null);
 * SET_HOOK_FIRED (1); then for every program INPUT_BUFFER, copy the text, RUN with 0;
 * STOP when the user interrupts; DESTROY at exit.
 */

/*
 * Rules for hosts.
 *
 * Which commands may be issued when
 *  - Created (after CREATE, before a CREATE_WINDOW that succeeded): the setters (3, 4, 5, 13),
 *    STOP, PAUSE and the queries answer as listed; CREATE_WINDOW may be retried after a failure;
 *    RUN and RESUME are refused with 0; DESTROY releases the engine.
 *  - Ready and idle (also after a run that ended, failed, was stopped or was paused): every
 *    command. A second CREATE_WINDOW is refused with 0. RUN discards a paused run; RESUME
 *    continues it (and does nothing when nothing is paused).
 *  - Running (IS_BUSY gives 1): the host is re-entered only on the GUI thread, from its own event
 *    handlers (dispatched by the engine between evaluation steps, during WAIT, SOUND, MUSICPLAY and
 *    console reads, and by notice boxes) and from the three callbacks (line callback, graphics
 *    start hook, host callback). There STOP, PAUSE, the setters and the queries work; RUN, RESUME,
 *    DESTROY and CREATE_WINDOW are refused with 0, change nothing, and the run goes on.
 *  - Destroyed: the handle, the input buffer and the turtle window are gone; nothing may be
 *    issued with the handle again.
 *
 * Handles and arguments
 *  - Every command but CREATE needs a handle that CREATE returned and DESTROY has not released.
 *    A null handle is refused: the command does nothing and returns 0 (a command that is not in the
 *    table still returns 3). Any other handle is not checked and must be valid.
 *  - Commands that take no argument ignore it, whatever its value.
 *  - The callbacks and the hook may be null: then nothing is called.
 *  - CREATE_WINDOW with a null argument returns 0. The engine reads the parameters during the
 *    call only; the host may free or reuse them afterwards. A null parent makes the turtle window
 *    a top-level window (DESTROY takes it along). A width or height (low 16 bits) of 0 or above
 *    32766 is refused with 0.
 *  - RUN takes the low 32 bits of its argument as the signed first line number; line numbers
 *    wrap from 2147483647 to -2147483648.
 *
 * Who owns what
 *  - The engine owns its record, the input buffer, the turtle window and all they hold; DESTROY
 *    releases them. The host owns the parent widget.
 *  - The input buffer holds 10000 characters and a NUL. A run reads at most the first 10000: a
 *    host that wrote all 10001 bytes without a NUL gets exactly those 10000 characters run, never
 *    more. Nothing beyond the buffer is ever read. The host may rewrite the buffer at any time,
 *    even during a run (which has read its text before it starts evaluating).
 *  - The text handed to the host callback is valid during the call only; copy it to keep it.
 *  - The host may delete the parent widget at any time, also during a run or while a notice is
 *    shown: the turtle window and its picture go with it, a console read in progress ends having
 *    read nothing, and the engine goes on without a window (drawing and console text are dropped,
 *    console reads give the empty list) until DESTROY. Inside an event handler of the parent
 *    itself, delete it with deleteLater, as Qt requires of any widget in its own handler.
 *
 * Threads
 *  - An engine belongs to the thread that issued its CREATE, which must be the GUI thread: its
 *    turtle window is a widget there, and the whole interpreter runs there.
 *  - QUORVAN_CMD_STOP and QUORVAN_CMD_PAUSE may be issued from any thread at any time, also while
 *    a run is in progress: they only set flags, atomically, which the run polls (between
 *    evaluation steps, and while it waits in WAIT, SOUND, MUSICPLAY and console reads). So a
 *    watchdog thread can end a run that takes too long. They return 1 as on the GUI thread.
 *  - Every other command issued from a thread other than the engine's is refused: it does nothing
 *    and returns 0 (a command that is not in the table still returns 3).
 *  - The handle must stay valid while another thread may use it: stop the other thread, or make
 *    sure it is done with the handle, before DESTROY.
 *
 * What the engine refuses, and how
 *  - Commands: result 0 as above, or 3 for a command not in the table; nothing changes.
 *  - Program text: a read error (an open list, a word too long, a definition without END, a text
 *    that needs more nodes than the store holds) is shown in a notice and nothing is evaluated;
 *    an error during evaluation is shown and ends the run. RUN returns 1 in both cases and the
 *    engine stays usable: the next RUN starts afresh with every global kept.
 *  - A line of typed or file text ends at its first NUL byte.
 */
#ifndef QUORVAN_ENGINE_H
#define QUORVAN_ENGINE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The engine behind a handle. Opaque: hosts only pass it back to EngineExecute. */
typedef struct QuorvanEngine* EngineHandle;

/*
 * The commands. A command whose value is not listed (0, 11, anything above 19, any value
 * with a nonzero high 16 bits) does nothing and returns 3. Commands that only act return 1.
 */
enum {
    /* argument: low 16 bits, the host's instance number (any value; kept, not interpreted).
     * The handle passed with this command is ignored. Result: the new EngineHandle, or 0. */
    QUORVAN_CMD_CREATE = 1,
    /* argument: EngineWindowParams*. Creates the turtle window (a visible, bordered child of
     * params->parent at (0,0) of the given size) and the interpreter.
     * Result: the turtle window as a QWidget*, or 0 on failure (the engine then stays as command
     * 1 made it) and for a second set-up of the same engine. */
    QUORVAN_CMD_CREATE_WINDOW = 2,
    /* argument: EngineGraphicsStartHook or null. Result 1. */
    QUORVAN_CMD_SET_GRAPHICS_HOOK = 3,
    /* argument: low 16 bits, the hook-fired flag: nonzero, the hook is not called; 0, the next
     * drawing primitive calls the hook once and then sets the flag. Result 1. */
    QUORVAN_CMD_SET_HOOK_FIRED = 4,
    /* argument: EngineHostCallback or null; it receives the SHOW form (at most 79 characters)
     * of the value each successful run leaves. Result 1. */
    QUORVAN_CMD_SET_HOST_CALLBACK = 5,
    /* argument: signed 32-bit starting line number. Runs the text in the input buffer; returns
     * when the run has finished, failed, been stopped or been paused. Result 1; 0 (nothing run)
     * before a successful CREATE_WINDOW, and from inside a run (an event handler called by the
     * engine's pump or by a notice box). */
    QUORVAN_CMD_RUN = 6,
    /* Sets the stop request, whatever the engine is doing; the next run clears it. Result 1. */
    QUORVAN_CMD_STOP = 7,
    /* Sets the pause request while a run is in progress; otherwise nothing. Result 1. */
    QUORVAN_CMD_PAUSE = 8,
    /* Resumes a paused run where it stopped; otherwise nothing. Result 1; 0 (refused) from inside
     * a run, as for RUN. */
    QUORVAN_CMD_RESUME = 9,
    /* Closes MIDI output and the files, and releases the engine with its turtle window (a turtle
     * window whose parent widget went first is gone already); the handle is invalid afterwards.
     * Result 1; 0 (refused, nothing released) from inside a run, as for RUN. */
    QUORVAN_CMD_DESTROY = 10,
    /* Result: 1 while the turtle window waits for keyboard input (READLIST, READCHAR), else 0. */
    QUORVAN_CMD_WAITING_FOR_INPUT = 12,
    /* argument: EngineLineCallback or null. Result 1. */
    QUORVAN_CMD_SET_LINE_CALLBACK = 13,
    /* Fixed queries kept for hosts of the original interface. Result: 0x00010000 (1.0). */
    QUORVAN_CMD_INTERFACE_VERSION = 14,
    /* Result: 0x00010000 (1.0). */
    QUORVAN_CMD_ENGINE_VERSION = 15,
    /* Result: -1 (every bit set). */
    QUORVAN_CMD_RESERVED_16 = 16,
    /* Result: char*, the input buffer (QUORVAN_INPUT_CAPACITY characters plus a NUL); the same
     * pointer for the life of the engine. */
    QUORVAN_CMD_INPUT_BUFFER = 17,
    /* Result: QUORVAN_INPUT_CAPACITY. */
    QUORVAN_CMD_INPUT_CAPACITY = 18,
    /* Result: 1 while a run (RUN or RESUME) is in progress, else 0. */
    QUORVAN_CMD_IS_BUSY = 19
};

/* Characters of Logo text the input buffer holds, not counting the terminating NUL. */
#define QUORVAN_INPUT_CAPACITY 10000

/* The result of a command that is not in the table. */
#define QUORVAN_RESULT_UNKNOWN_COMMAND 3

/*
 * What QUORVAN_CMD_CREATE_WINDOW's argument points to. The engine reads only these fields;
 * a host may keep data of its own after them. The four 32-bit fields are read by their
 * low 16 bits.
 */
typedef struct EngineWindowParams {
    void* parent;     /* QWidget*: becomes the turtle window's parent */
    uint32_t childId; /* identifier given to the turtle window (the demo uses 99) */
    uint32_t width;   /* turtle window width in pixels */
    uint32_t height;  /* turtle window height in pixels */
    /* 0 for interactive use. Nonzero (low 16 bits): turtle 0 starts hidden and READLIST and
     * READCHAR output the empty list at once. When all 32 bits are 0 the turtle window shows
     * the arrow cursor, otherwise no cursor. */
    uint32_t unattended;
} EngineWindowParams;

/* Receives the text of the value a run left (NUL-terminated); the return value is ignored. */
typedef int16_t (*EngineHostCallback)(const char* text);
/* Called by the first drawing primitive while the hook-fired flag is 0. */
typedef void (*EngineGraphicsStartHook)(void);
/* Called by the evaluator with the current line number. */
typedef void (*EngineLineCallback)(int32_t line);

/* The one entry. See the command list above for each command's argument and result. */
intptr_t EngineExecute(EngineHandle engine, uint32_t command, intptr_t argument);

/*
 * Window messages. The turtle window and its parent widget exchange messages carried by Qt events
 * of type QUORVAN_EVENT_WINDOW_MESSAGE (QEvent::User + 1025). Each carries an EngineWindowMessage:
 *
 *  - QUORVAN_MSG_INPUT_STATE, from the turtle window to its parent, sent (delivered before the
 *    engine goes on) when a console read for READLIST or READCHAR starts, wparam
 *    QUORVAN_INPUT_READ_STARTS (2), and when it ends, wparam QUORVAN_INPUT_READ_ENDS (3); lparam 0.
 *    The parent receives it in its event() override: read it with EngineReadWindowMessage.
 *  - QUORVAN_MSG_END_INPUT, from the host to the turtle window (wparam and lparam 0), posted with
 *    EnginePostWindowMessage: the console read in progress ends as if a line end had been typed
 *    after what has been typed so far, and the run goes on. With no read in progress it does
 *    nothing; it is not kept for a later read. A host whose input has run dry posts it each time
 *    a read starts.
 *
 * The message numbers are the engine's own; other numbers reaching the turtle window are ignored.
 */
#define QUORVAN_EVENT_WINDOW_MESSAGE 2025

enum { QUORVAN_MSG_END_INPUT = 1025, QUORVAN_MSG_INPUT_STATE = 1044 };

enum { QUORVAN_INPUT_READ_STARTS = 2, QUORVAN_INPUT_READ_ENDS = 3 };

typedef struct EngineWindowMessage {
    uint32_t id; /* QUORVAN_MSG_END_INPUT or QUORVAN_MSG_INPUT_STATE */
    intptr_t wparam;
    intptr_t lparam;
} EngineWindowMessage;

/* qtEvent: a QEvent*. Returns 1 and fills *message when the event carries a window message,
 * else 0 (and *message is left alone). Any event may be passed: one of another type, or null,
 * gives 0. The engine registers the type number with Qt, so QEvent::registerEventType never hands
 * it to anything else; a host must not make events of that type itself. */
int EngineReadWindowMessage(const void* qtEvent, EngineWindowMessage* message);

/* Posts *message to target (a QWidget* as void*: the turtle window as QUORVAN_CMD_CREATE_WINDOW
 * returned it). The event loop delivers it; during a run the engine runs that loop between
 * evaluation steps and while a console read waits. Like any Qt event post it may be issued from
 * any thread. A null target or message does nothing. */
void EnginePostWindowMessage(void* target, const EngineWindowMessage* message);

/*
 * Seeds the random number generator that RANDOM and RAND draw from. The generator belongs to
 * the process, not to an engine: it starts at 1, survives engine runs, and the engine never
 * seeds it itself. The demo seeds it once after creating its engine, with the low 16 bits of
 * the current time in seconds.
 */
void EngineSeedRandom(uint32_t seed);

#ifdef __cplusplus
}
#endif

#endif /* QUORVAN_ENGINE_H */
