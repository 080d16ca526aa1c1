/* Starts a program and reports how long it takes until its window named
 * NAME shows the colour RRGGBB half-way across, a quarter down: launch to first paint.
 * Usage: paint-probe NAME RRGGBB PROGRAM [ARG...]
 * Prints "<milliseconds> <pid>" and leaves the program running.
 * Without PROGRAM it waits for a window of a program already running and
 * prints the wall-clock time of that paint, in milliseconds since 1970. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static Window find_named(Display* d, Window w, const char* name, int depth) {
  char* title = NULL;
  if (XFetchName(d, w, &title) && title) {
    int match = strcmp(title, name) == 0;
    XFree(title);
    if (match) return w;
  }
  if (depth == 0) return 0;
  Window root, parent, *children = NULL;
  unsigned int count = 0;
  if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && !found; i++) found = find_named(d, children[i], name, depth - 1);
  if (children) XFree(children);
  return found;
}

static int ignore_errors(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: paint-probe NAME RRGGBB [PROGRAM [ARG...]]\n");
    return 2;
  }
  const char* name = argv[1];
  unsigned long want = strtoul(argv[2], NULL, 16);
  Display* d = XOpenDisplay(NULL);
  if (!d) return 1;
  XSetErrorHandler(ignore_errors);
  double start = now_ms();
  pid_t pid = argc > 3 ? fork() : -1;
  if (pid == 0) {
    /* The program must not hold our output open after we have answered;
     * PROBE_PROGRAM_STDOUT names a file for what it prints. */
    const char* out = getenv("PROBE_PROGRAM_STDOUT");
    freopen(out ? out : "/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execvp(argv[3], argv + 3);
    _exit(127);
  }
  while (now_ms() - start < 60000) {
    Window w = find_named(d, DefaultRootWindow(d), name, 3);
    XWindowAttributes a;
    if (w && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable && a.width > 2) {
      XImage* image = XGetImage(d, w, a.width / 2, a.height / 4, 1, 1, AllPlanes, ZPixmap);
      if (image) {
        unsigned long p = XGetPixel(image, 0, 0);
        unsigned long rgb =
            ((p & image->red_mask) >> 16 << 16) | ((p & image->green_mask) >> 8 << 8) | (p & image->blue_mask);
        XDestroyImage(image);
        if (rgb == want && pid < 0) {
          struct timespec wall;
          clock_gettime(CLOCK_REALTIME, &wall);
          printf("%.0f\n", wall.tv_sec * 1000.0 + wall.tv_nsec / 1e6);
          return 0;
        }
        if (rgb == want) {
          printf("%.0f %d\n", now_ms() - start, (int)pid);
          return 0;
        }
      }
    }
    usleep(2000);
  }
  printf("timeout %d\n", (int)pid);
  return 1;
}
