# Drawing, frame buffers and programs.
fn glDrawArrays = drawArrays                 enum, int, int
fn glDrawElements = drawElements             enum, int, enum, view
fn glEnable                                  enum
fn glEnableVertexAttribArray                 uint
fn glFinish
fn glFlush
fn glFramebufferRenderbuffer                 enum, enum, enum, uint
fn glFramebufferTexture2D                    enum, enum, enum, uint, int
fn glFrontFace                               enum
fn glGenerateMipmap                          enum
fn glGetAttribLocation                       uint, string             -> int
fn glGetError                                                         -> uint
fn glGetUniformLocation = printedUniformLocation  uint, string       -> int
fn glHint                                    enum, enum
fn glIsBuffer                                uint                     -> bool
fn glIsEnabled                               enum                     -> bool
fn glIsFramebuffer                           uint                     -> bool
fn glIsProgram                               uint                     -> bool
fn glIsRenderbuffer                          uint                     -> bool
fn glIsShader                                uint                     -> bool
fn glIsTexture                               uint                     -> bool
fn glLineWidth                               float
fn glLinkProgram                             uint
fn glPixelStorei                             enum, int
fn glPolygonOffset                           float, float
fn glReadPixels = readPixels                 int, int, int, int, enum, enum, view
fn glReleaseShaderCompiler
fn glRenderbufferStorage                     enum, enum, int, int
fn glSampleCoverage                          float, bool
fn glScissor                                 int, int, int, int
fn glStencilFunc                             enum, int, uint
fn glStencilFuncSeparate                     enum, enum, int, uint
fn glStencilMask                             uint
fn glStencilMaskSeparate                     enum, uint
fn glStencilOp                               enum, enum, enum
fn glStencilOpSeparate                       enum, enum, enum, enum
fn glTexImage2D = texImage2D                 enum, int, int, int, int, int, enum, enum, view
fn glTexParameterf                           enum, enum, float
fn glTexParameteri                           enum, enum, int
fn glTexSubImage2D = texSubImage2D           enum, int, int, int, int, int, enum, enum, view
