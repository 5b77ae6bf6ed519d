# The generated functions of the script object "gl": one wrapper per OpenGL ES 2.0 entry point that
# maps onto script values, calling GL directly (never through the engine's GL state cache). The
# calls whose data a view or an array carries go through jsb_opengl_checked, which refuses any that
# would read or write past it. tools/bindgen/fungen.py writes them; the hand-written functions and
# the registration are in manual/opengl/jsb_opengl_manual.
register  register_vexel_opengl_functions
output    jsb_opengl_functions
source    vexel/scripting/js-bindings/manual/opengl/jsb_opengl_functions.cpp
include   vexel/scripting/js-bindings/manual/opengl/jsb_opengl_checked.h
call      jsbgl::
strip     gl
fail      jsb_gl_fail
after     jsbgl::takeFault()
order     declared
readonly
length    glBufferData 4
length    glBufferSubData 4
length    glUniformMatrix2fv 4
length    glUniformMatrix3fv 4
length    glUniformMatrix4fv 4
underscore glAttachShader glBindAttribLocation glBindBuffer glBindFramebuffer glBindRenderbuffer glBindTexture
underscore glCompileShader glCreateProgram glCreateShader glDeleteProgram glDeleteShader glGetAttribLocation
underscore glGetUniformLocation glLinkProgram glTexImage2D glTexSubImage2D glUseProgram glValidateProgram

# Argument kinds by GL parameter type.
arg       enum     GLenum            jsbgl::toEnum
arg       uint     GLuint            jsbgl::toEnum
arg       int      GLint             jsbgl::toInt
arg       float    GLfloat           jsbgl::toFloat
arg       bool     GLboolean         jsbgl::toBoolean
arg       string   jsbgl::CString    jsbgl::toString
arg       floats   jsbgl::Floats     jsbgl::toFloats
arg       ints     jsbgl::Ints       jsbgl::toInts
arg       view     jsbgl::View       jsbgl::toView

result    uint     jsbgl::uintValue
result    int      jsbgl::intValue
result    bool     jsbgl::boolValue

tables    state.fun data.fun programs.fun drawing.fun
