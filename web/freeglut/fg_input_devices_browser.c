/* The devices a page has none of: a dial and button box, a spaceball,
 * joysticks.  freeglut reports each as absent.
 */
#include <GL/freeglut.h>

#include "fg_internal.h"

void fgPlatformRegisterDialDevice(const char *dial_device) {
  (void)dial_device;
}

/* The dial box's serial port: a page opens none. */
typedef struct _serialport SERIALPORT;

SERIALPORT *fg_serial_open(const char *device) {
  (void)device;
  return NULL;
}

void fg_serial_close(SERIALPORT *port) {
  (void)port;
}

int fg_serial_getchar(SERIALPORT *port) {
  (void)port;
  return EOF;
}

int fg_serial_putchar(SERIALPORT *port, unsigned char ch) {
  (void)port;
  (void)ch;
  return 0;
}

void fg_serial_flush(SERIALPORT *port) {
  (void)port;
}

void fgPlatformDeinitialiseInputDevices(void) {}

void fgPlatformInitializeSpaceball(void) {}

void fgPlatformSpaceballClose(void) {}

int fgPlatformHasSpaceball(void) {
  return 0;
}

int fgPlatformSpaceballNumButtons(void) {
  return 0;
}

void fgPlatformSpaceballSetWindow(SFG_Window *window) {
  (void)window;
}

void fgPlatformJoystickInit(SFG_Joystick *fgJoystick[], int ident) {
  fgJoystick[ident]->error = GL_TRUE;
}

void fgPlatformJoystickOpen(SFG_Joystick *joy) {
  joy->error = GL_TRUE;
}

void fgPlatformJoystickClose(int ident) {
  (void)ident;
}

void fgPlatformJoystickRawRead(SFG_Joystick *joy, int *buttons, float *axes) {
  (void)joy;
  (void)axes;
  if (buttons) *buttons = 0;
}
