/*
 * Looks up the renderer's OpenGL functions through SDL and sets common texture sampling state with
 * them.
 */
#include "render/GlApi.h"

#include <SDL.h>

namespace render {

bool GlApi::Load(bool isGles, std::string& error) {
  gles = isGles;
// A missing name ends Load at once, leaving the members after it as they were.
#define TK_GL_LOAD(type, name)                                      \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
  if (!name) {                                                      \
    error = "the OpenGL driver has no gl" #name;                    \
    return false;                                                   \
  }
  TK_GL_FUNCTIONS(TK_GL_LOAD)
#undef TK_GL_LOAD
  return true;
}

// Acts on the active texture unit, so bind the texture there first.
void GlApi::SampleClamped(GLint filter) const {
  TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace render
