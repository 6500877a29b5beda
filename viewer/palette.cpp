// The toolkit's fixed colours, RGBA with alpha 1.
#include "viewer.h"

// Seven fixed RGBA colours, each a static array of four floats with alpha 1, are handed out
// through accessors that return a pointer to the array itself, ready for glColor4fv or glLightfv.
static const float yellow[4] = {1.0f, 1.0f, 0.0f, 1.0f};   // x axis
static const float cyan[4] = {0.0f, 1.0f, 1.0f, 1.0f};     // y axis
static const float magenta[4] = {1.0f, 0.0f, 1.0f, 1.0f};  // z axis
static const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
static const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
static const float blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
static const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};  // grid

// The pointer refers to static storage, so it stays valid for the whole run of the program.
const float *colorYellow(void) {
  return yellow;
}
const float *colorCyan(void) {
  return cyan;
}
const float *colorMagenta(void) {
  return magenta;
}
const float *colorRed(void) {
  return red;
}
const float *colorGreen(void) {
  return green;
}
const float *colorBlue(void) {
  return blue;
}
const float *colorGrey(void) {
  return grey;
}
