#include "bench/TimedGLCalls.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <chrono>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;
bool s_counting = false;
Clock::duration s_inside{};
long long s_calls = 0;

// Adds the time of one call while counting. The steady clock is read without a system call, but
// not for nothing: half of each pair of reads lies outside the interval it measures, and is added
// back per call by stop (see s_costPerCall).
struct TimedCall {
    Clock::time_point begin = s_counting ? Clock::now() : Clock::time_point{};
    ~TimedCall()
    {
        if (!s_counting) return;
        s_inside += Clock::now() - begin;
        ++s_calls;
    }
};

// The time a TimedCall spends outside the interval it measures, found by the first start from
// many of them timed around no call at all: their whole time less the intervals they measured.
Clock::duration s_costPerCall{};
bool s_costFound = false;

void findCostPerCall()
{
    constexpr int kCalls = 100000;
    s_counting = true;
    s_inside = {};
    const Clock::time_point begin = Clock::now();
    for (int i = 0; i < kCalls; ++i) TimedCall timed;
    const Clock::duration whole = Clock::now() - begin;
    s_costPerCall = whole > s_inside ? (whole - s_inside) / kCalls : Clock::duration{};
    s_costFound = true;
}

} // namespace

namespace vexel_bench::timed_gl {

void start()
{
    if (!s_costFound) findCostPerCall();
    s_inside = {};
    s_calls = 0;
    s_counting = true;
}

double stop()
{
    s_counting = false;
    return std::chrono::duration<double>(s_inside + s_calls * s_costPerCall).count();
}

} // namespace vexel_bench::timed_gl

// Each listed call, as the link's --wrap names it: __wrap_ is what callers reach, __real_ the
// library's own.
#define TIMED_GL(result, name, params, args)                                                                 \
    extern "C" result __real_##name params;                                                                  \
    extern "C" result __wrap_##name params                                                                   \
    {                                                                                                        \
        TimedCall timed;                                                                                     \
        return __real_##name args;                                                                           \
    }

TIMED_GL(void, glDrawElements, (GLenum a, GLsizei b, GLenum c, const void* d), (a, b, c, d))
TIMED_GL(void, glDrawArrays, (GLenum a, GLint b, GLsizei c), (a, b, c))
TIMED_GL(void, glUniformMatrix4fv, (GLint a, GLsizei b, GLboolean c, const GLfloat* d), (a, b, c, d))
TIMED_GL(void, glUniformMatrix3fv, (GLint a, GLsizei b, GLboolean c, const GLfloat* d), (a, b, c, d))
TIMED_GL(void, glUniform4fv, (GLint a, GLsizei b, const GLfloat* c), (a, b, c))
TIMED_GL(void, glUniform3fv, (GLint a, GLsizei b, const GLfloat* c), (a, b, c))
TIMED_GL(void, glUniform2fv, (GLint a, GLsizei b, const GLfloat* c), (a, b, c))
TIMED_GL(void, glUniform1fv, (GLint a, GLsizei b, const GLfloat* c), (a, b, c))
TIMED_GL(void, glUniform4f, (GLint a, GLfloat b, GLfloat c, GLfloat d, GLfloat e), (a, b, c, d, e))
TIMED_GL(void, glUniform1f, (GLint a, GLfloat b), (a, b))
TIMED_GL(void, glUniform1i, (GLint a, GLint b), (a, b))
TIMED_GL(void, glGetIntegerv, (GLenum a, GLint* b), (a, b))
TIMED_GL(void, glGetBooleanv, (GLenum a, GLboolean* b), (a, b))
TIMED_GL(void, glGetFloatv, (GLenum a, GLfloat* b), (a, b))
TIMED_GL(GLboolean, glIsEnabled, (GLenum a), (a))
TIMED_GL(void, glEnable, (GLenum a), (a))
TIMED_GL(void, glDisable, (GLenum a), (a))
TIMED_GL(void, glDepthMask, (GLboolean a), (a))
TIMED_GL(void, glDepthFunc, (GLenum a), (a))
TIMED_GL(void, glCullFace, (GLenum a), (a))
TIMED_GL(void, glFrontFace, (GLenum a), (a))
TIMED_GL(void, glBindBuffer, (GLenum a, GLuint b), (a, b))
TIMED_GL(void, glBufferData, (GLenum a, GLsizeiptr b, const void* c, GLenum d), (a, b, c, d))
TIMED_GL(void, glBufferSubData, (GLenum a, GLintptr b, GLsizeiptr c, const void* d), (a, b, c, d))
TIMED_GL(void, glEnableVertexAttribArray, (GLuint a), (a))
TIMED_GL(void, glDisableVertexAttribArray, (GLuint a), (a))
TIMED_GL(void, glVertexAttribPointer, (GLuint a, GLint b, GLenum c, GLboolean d, GLsizei e, const void* f), (a, b, c, d, e, f))
TIMED_GL(void, glBindFramebuffer, (GLenum a, GLuint b), (a, b))
TIMED_GL(void, glClearStencil, (GLint a), (a))
TIMED_GL(void, glStencilMask, (GLuint a), (a))
TIMED_GL(void, glStencilFunc, (GLenum a, GLint b, GLuint c), (a, b, c))
TIMED_GL(void, glStencilOp, (GLenum a, GLenum b, GLenum c), (a, b, c))
TIMED_GL(void, glClearDepthf, (GLfloat a), (a))
TIMED_GL(void, glClear, (GLbitfield a), (a))
TIMED_GL(void, glClearColor, (GLfloat a, GLfloat b, GLfloat c, GLfloat d), (a, b, c, d))
TIMED_GL(void, glViewport, (GLint a, GLint b, GLsizei c, GLsizei d), (a, b, c, d))
TIMED_GL(void, glScissor, (GLint a, GLint b, GLsizei c, GLsizei d), (a, b, c, d))
TIMED_GL(void, glUseProgram, (GLuint a), (a))
TIMED_GL(void, glBlendFunc, (GLenum a, GLenum b), (a, b))
TIMED_GL(void, glColorMask, (GLboolean a, GLboolean b, GLboolean c, GLboolean d), (a, b, c, d))
TIMED_GL(void, glBindTexture, (GLenum a, GLuint b), (a, b))
TIMED_GL(void, glActiveTexture, (GLenum a), (a))

#undef TIMED_GL

// Extension entry points reach their callers through eglGetProcAddress, which no --wrap sees: the
// link wraps the lookup, which hands out a timed stand-in for each call listed here (the vertex
// array binding a mesh makes every draw among them) and the library's own entry for the rest.
namespace {

using Entry = __eglMustCastToProperFunctionPointerType;
Entry s_genVertexArrays = nullptr, s_bindVertexArray = nullptr, s_deleteVertexArrays = nullptr;

void GL_APIENTRY timedGenVertexArrays(GLsizei count, GLuint* arrays)
{
    TimedCall timed;
    reinterpret_cast<PFNGLGENVERTEXARRAYSOESPROC>(s_genVertexArrays)(count, arrays);
}

void GL_APIENTRY timedBindVertexArray(GLuint array)
{
    TimedCall timed;
    reinterpret_cast<PFNGLBINDVERTEXARRAYOESPROC>(s_bindVertexArray)(array);
}

void GL_APIENTRY timedDeleteVertexArrays(GLsizei count, const GLuint* arrays)
{
    TimedCall timed;
    reinterpret_cast<PFNGLDELETEVERTEXARRAYSOESPROC>(s_deleteVertexArrays)(count, arrays);
}

struct TimedEntry {
    const char* name;
    Entry* real;
    Entry timed;
};
const TimedEntry kTimedEntries[] = {
    {"glGenVertexArraysOES", &s_genVertexArrays, reinterpret_cast<Entry>(&timedGenVertexArrays)},
    {"glBindVertexArrayOES", &s_bindVertexArray, reinterpret_cast<Entry>(&timedBindVertexArray)},
    {"glDeleteVertexArraysOES", &s_deleteVertexArrays, reinterpret_cast<Entry>(&timedDeleteVertexArrays)},
};

} // namespace

extern "C" Entry __real_eglGetProcAddress(const char* name);
extern "C" Entry __wrap_eglGetProcAddress(const char* name)
{
    const Entry entry = __real_eglGetProcAddress(name);
    if (!entry || !name) return entry;
    for (const TimedEntry& timed : kTimedEntries) {
        if (std::strcmp(name, timed.name) != 0) continue;
        *timed.real = entry;
        return timed.timed;
    }
    return entry;
}
