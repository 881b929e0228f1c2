// Asks a window to close the way a window manager's close button does: a
// WM_DELETE_WINDOW message (xdotool's windowclose destroys the window instead,
// which no program sees as a close). Usage: x11_close <window id>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) return std::fprintf(stderr, "usage: x11_close <window id>\n"), 2;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return std::fprintf(stderr, "x11_close: no display\n"), 1;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  XCloseDisplay(display);  // flushes the request
  return 0;
}
