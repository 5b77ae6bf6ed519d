# State and set-up.
fn glActiveTexture            enum
fn glAttachShader             uint, uint
fn glBindAttribLocation       uint, uint, string
fn glBindBuffer               enum, uint
fn glBindFramebuffer          enum, uint
fn glBindRenderbuffer         enum, uint
fn glBindTexture              enum, uint
fn glBlendColor               float, float, float, float
fn glBlendEquation            enum
fn glBlendEquationSeparate    enum, enum
fn glBlendFunc                enum, enum
fn glBlendFuncSeparate        enum, enum, enum, enum
