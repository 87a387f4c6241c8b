/* A pointer for a Wayland desktop without input devices: a virtual pointer that stays for as
 * long as this program runs and takes its moves and clicks as lines on standard input:
 * "move X Y" (in the desktop's logical pixels), "press", "release", "click". */
#include "virtual-pointer.h"

#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wayland-client.h>

/* Filled in by the registry callback during the first roundtrip in main. The seat may stay null,
   which the virtual pointer protocol accepts. */
static struct wl_seat* seat;
static struct zwlr_virtual_pointer_manager_v1* manager;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    (void)data;
    (void)version;
    /* The first seat announced is kept; a later one fails both comparisons and is ignored. */
    if (strcmp(interface, wl_seat_interface.name) == 0 && !seat)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener listener = {global, global_remove};

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const uint32_t width = strtoul(argv[1], NULL, 10), height = strtoul(argv[2], NULL, 10);
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, NULL);
    /* Announcements reach the callback only while events are dispatched, so this wait must come
       before the test of manager. */
    wl_display_roundtrip(display);
    if (!manager) {
        fprintf(stderr, "the compositor offers no virtual pointers\n");
        return 1;
    }
    struct zwlr_virtual_pointer_v1* pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, seat);
    wl_display_roundtrip(display);
    printf("ready\n");
    /* Standard output to a pipe is block-buffered, so without the flush a waiting reader would not
       see the line. */
    fflush(stdout);

    char line[128];
    /* A made-up millisecond clock, 20 per input line, so that stamps rise: a click on the first
       line is pressed at 20 and released at 30, before the next line's 40. */
    uint32_t time = 0;
    while (fgets(line, sizeof line, stdin)) {
        unsigned x, y;
        time += 20;
        if (sscanf(line, "move %u %u", &x, &y) == 2) {
            /* Width and height are the extents the position is measured against: 400 out of 800 is
               the middle. */
            zwlr_virtual_pointer_v1_motion_absolute(pointer, time, x, y, width, height);
        } else if (strncmp(line, "press", 5) == 0 || strncmp(line, "click", 5) == 0) {
            zwlr_virtual_pointer_v1_button(pointer, time, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
            /* A click closes its press with a frame of its own; the release shares the frame below
               with the other commands. */
            if (line[0] == 'c') {
                zwlr_virtual_pointer_v1_frame(pointer);
                zwlr_virtual_pointer_v1_button(pointer, time + 10, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
            }
        } else if (strncmp(line, "release", 7) == 0) {
            zwlr_virtual_pointer_v1_button(pointer, time, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
        } else {
            /* An unrecognised line sends nothing and gets no "done". */
            continue;
        }
        zwlr_virtual_pointer_v1_frame(pointer);
        /* The roundtrip returns after the compositor has handled the requests, so "done" is not
           printed early. */
        if (wl_display_roundtrip(display) < 0)
            return 1;
        printf("done\n");
        fflush(stdout);
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
