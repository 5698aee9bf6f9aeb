// The OpenGL 2.x entry points beyond GL 1.1, looked up at run time from the current context.
#pragma once

#include <SDL_opengl.h>

namespace engine::gl {

#define ENGINE_GL_FUNCTIONS(X)                                                                          \
    X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader)                                              \
    X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource)                                              \
    X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader)                                           \
    X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv)                                                 \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog)                                  \
    X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader)                                              \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram)                                           \
    X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader)                                              \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation, glBindAttribLocation)                            \
    X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram)                                                 \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv)                                              \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog)                               \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram)                                           \
    X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram)                                                    \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation)                            \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, glUniformMatrix4fv)                                  \
    X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i)                                                       \
    X(PFNGLUNIFORM1FPROC, Uniform1f, glUniform1f)                                                       \
    X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers)                                                    \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers)                                           \
    X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer)                                                    \
    X(PFNGLBUFFERDATAPROC, BufferData, glBufferData)                                                    \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray)             \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer)                         \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture)                                           \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate, glBlendFuncSeparate)                               \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, glGenFramebuffers)                                     \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, glDeleteFramebuffers)                            \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, glBindFramebuffer)                                     \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D, glFramebufferTexture2D)                      \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, glCheckFramebufferStatus)                \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers, glGenRenderbuffers)                                  \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers, glDeleteRenderbuffers)                         \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer, glBindRenderbuffer)                                  \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage, glRenderbufferStorage)                         \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer, glFramebufferRenderbuffer)

// The row for CreateShader becomes "extern PFNGLCREATESHADERPROC CreateShader;", which callers use
// as gl::CreateShader. The declaration must be extern, or each source file including this header
// would define its own pointer and the link would fail on duplicates. The sym argument is unused
// here; it matters in the lookup, which turns it into the string "glCreateShader".
#define ENGINE_GL_DECLARE(type, name, sym) extern type name;
// The framebuffer and renderbuffer rows are core OpenGL only from 3.0; a 2.1 context offers the
// same unsuffixed names through ARB_framebuffer_object.
ENGINE_GL_FUNCTIONS(ENGINE_GL_DECLARE)
#undef ENGINE_GL_DECLARE

// Looks every entry point up in the current context; false when one is missing.
bool loadFunctions();

}  // namespace engine::gl
