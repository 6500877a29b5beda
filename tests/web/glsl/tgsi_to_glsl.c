/* Translates TGSI text with the WebGL driver's translator, natively.
 *
 *   tgsi_to_glsl [-c NR_CBUFS] [-f FS.tgsi] SHADER.tgsi > SHADER.glsl
 *
 * -f gives a vertex shader the fragment shader it is linked with (its
 * inputs decide the vertex shader's varyings).  Exits 1, with the
 * translator's reason on stderr, where it refuses the shader. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tgsi/tgsi_scan.h"
#include "tgsi_file.h"
#include "webgl_glsl.h"

static struct tgsi_token tokens[2][16384];

int main(int argc, char **argv) {
  struct webgl_glsl_key key = {1, NULL};
  struct tgsi_shader_info fs_info;
  const char *fs = NULL;
  int i;
  for (i = 1; i + 1 < argc && argv[i][0] == '-'; i += 2) {
    if (!strcmp(argv[i], "-c"))
      key.nr_cbufs = (unsigned)atoi(argv[i + 1]);
    else if (!strcmp(argv[i], "-f"))
      fs = argv[i + 1];
  }
  if (i + 1 != argc) {
    fprintf(stderr, "usage: %s [-c NR_CBUFS] [-f FS.tgsi] SHADER.tgsi\n", argv[0]);
    return 2;
  }
  if (fs) {
    if (!read_tgsi(fs, tokens[1], 16384)) return 2;
    tgsi_scan_shader(tokens[1], &fs_info);
    key.fs_info = &fs_info;
  }
  if (!read_tgsi(argv[i], tokens[0], 16384)) return 2;
  char *glsl = webgl_glsl_translate(tokens[0], &key);
  if (!glsl) return 1;
  fputs(glsl, stdout);
  free(glsl);
  return 0;
}
