#pragma once

// The baselines' one way to build a GL ES 2.0 program: compile both shaders, bind the position to
// attribute 0 and the texture coordinates to 1, link. Plain GL calls only: a baseline shares no code
// with the engine. Answers 0 when a shader does not compile or the program does not link.
#include <GLES2/gl2.h>

namespace vexel_bench {

inline GLuint compileRawShader(GLenum type, const char* source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    glDeleteShader(shader);
    return 0;
}

inline GLuint linkRawProgram(const char* vertexSource, const char* fragmentSource)
{
    const GLuint vertex = compileRawShader(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compileRawShader(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = 0;
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glBindAttribLocation(program, 0, "a_position");
        glBindAttribLocation(program, 1, "a_texCoord");
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            glDeleteProgram(program);
            program = 0;
        }
    }
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

} // namespace vexel_bench
