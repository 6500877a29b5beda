/* TGSI text read from a file into tokens, for the translator's native tools. */
#ifndef TGSI_FILE_H
#define TGSI_FILE_H

#include "pipe/p_shader_tokens.h"

/* The shader in the file at PATH as at most N tokens; 0 (with the reason on
 * stderr) where it cannot be read or is not TGSI text. */
int read_tgsi(const char *path, struct tgsi_token *tokens, unsigned n);

#endif
