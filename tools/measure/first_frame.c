/* Preloaded into the game, prints the milliseconds from process start to the first frame
 * shown in the window (the first SDL_UpdateWindowSurfaceRects call), once. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

typedef struct SDL_Window SDL_Window;
typedef struct SDL_Rect SDL_Rect;

static double ProcessStartSeconds(void) {
  FILE* f = fopen("/proc/self/stat", "r");
  unsigned long long startTicks = 0;
  if (f) {
    char buf[4096];
    size_t n = fread(buf, 1, sizeof buf - 1, f);
    buf[n] = 0;
    fclose(f);
    char* p = buf;
    for (int field = 1; field < 22 && p; ++field) p = strchr(p + 1, ' ');
    if (p) startTicks = strtoull(p + 1, NULL, 10);
  }
  return (double)startTicks / 100.0; /* clock ticks since boot, USER_HZ 100 */
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  static int done = 0;
  static int (*real)(SDL_Window*, const SDL_Rect*, int) = NULL;
  if (!real) real = (int (*)(SDL_Window*, const SDL_Rect*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
  int rc = real(window, rects, count);
  if (!done) {
    done = 1;
    struct timespec now;
    clock_gettime(CLOCK_BOOTTIME, &now);
    double elapsed = now.tv_sec + now.tv_nsec / 1e9 - ProcessStartSeconds();
    fprintf(stderr, "first frame after %.0f ms\n", elapsed * 1000.0);
  }
  return rc;
}
