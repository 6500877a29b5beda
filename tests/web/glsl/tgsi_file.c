/*
 * Loads a file's text into a static buffer of 1 MiB, ends it with NUL and parses it as TGSI into
 * the caller's tokens. It returns 1 on success and 0 after reporting the failure on stderr.
 */
#include "tgsi_file.h"

#include <stdio.h>

#include "tgsi/tgsi_text.h"

int read_tgsi(const char *path, struct tgsi_token *tokens, unsigned n) {
  FILE *f = fopen(path, "rb");
  if (!f) {
    perror(path);
    return 0;
  }
  static char text[1 << 20];
  size_t len = fread(text, 1, sizeof(text) - 1, f);
  fclose(f);
  text[len] = '\0';
  if (!tgsi_text_translate(text, tokens, n)) {
    fprintf(stderr, "%s: not TGSI text\n", path);
    return 0;
  }
  return 1;
}
