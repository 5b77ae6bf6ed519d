# Uniforms and vertex attributes: arrays hold at least what GL reads (count × size, one matrix).
fn glUniform1f                               int, float
fn glUniform1fv = uniform1fv                 int, int, floats
fn glUniform1i                               int, int
fn glUniform1iv = uniform1iv                 int, int, ints
fn glUniform2f                               int, float, float
fn glUniform2fv = uniform2fv                 int, int, floats
fn glUniform2i                               int, int, int
fn glUniform2iv = uniform2iv                 int, int, ints
fn glUniform3f                               int, float, float, float
fn glUniform3fv = uniform3fv                 int, int, floats
fn glUniform3i                               int, int, int, int
fn glUniform3iv = uniform3iv                 int, int, ints
fn glUniform4f                               int, float, float, float, float
fn glUniform4fv = uniform4fv                 int, int, floats
fn glUniform4i                               int, int, int, int, int
fn glUniform4iv = uniform4iv                 int, int, ints
fn glUniformMatrix2fv = uniformMatrix2fv     int, bool, floats
fn glUniformMatrix3fv = uniformMatrix3fv     int, bool, floats
fn glUniformMatrix4fv = uniformMatrix4fv     int, bool, floats
fn glUseProgram                              uint
fn glValidateProgram                         uint
fn glVertexAttrib1f                          uint, float
fn glVertexAttrib1fv = vertexAttrib1fv       uint, floats
fn glVertexAttrib2f                          uint, float, float
fn glVertexAttrib2fv = vertexAttrib2fv       uint, floats
fn glVertexAttrib3f                          uint, float, float, float
fn glVertexAttrib3fv = vertexAttrib3fv       uint, floats
fn glVertexAttrib4f                          uint, float, float, float, float
fn glVertexAttrib4fv = vertexAttrib4fv       uint, floats
fn glVertexAttribPointer = vertexAttribPointer  uint, int, enum, bool, int, int
fn glViewport                                int, int, int, int
