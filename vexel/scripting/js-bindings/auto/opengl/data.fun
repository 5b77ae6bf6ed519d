# Buffers, textures and frame buffers. What a view carries is checked against what GL would read
# or write (jsb_opengl_checked).
fn glBufferData = bufferData                 enum, view, enum
fn glBufferSubData = bufferSubData           enum, int, view
fn glCheckFramebufferStatus                  enum                     -> uint
fn glClear                                   uint
fn glClearColor                              float, float, float, float
fn glClearDepthf                             float
fn glClearStencil                            int
fn glColorMask                               bool, bool, bool, bool
fn glCompileShader                           uint
fn glCompressedTexImage2D = compressedTexImage2D        enum, int, enum, int, int, int, int, view
fn glCompressedTexSubImage2D = compressedTexSubImage2D  enum, int, int, int, int, int, enum, int, view
fn glCopyTexImage2D                          enum, int, enum, int, int, int, int, int
fn glCopyTexSubImage2D                       enum, int, int, int, int, int, int, int
fn glCreateProgram                                                    -> uint
fn glCreateShader                            enum                     -> uint
fn glCullFace                                enum
fn glDeleteProgram                           uint
fn glDeleteShader                            uint
fn glDepthFunc                               enum
fn glDepthMask                               bool
fn glDepthRangef                             float, float
fn glDetachShader                            uint, uint
fn glDisable                                 enum
fn glDisableVertexAttribArray                uint
