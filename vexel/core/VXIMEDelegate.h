#pragma once

#include <cstddef>
#include <string>

#include "vexel/math/VXGeometry.h"

namespace vexel {

// The platform keyboard's frame before and after a show or hide, in design points with the origin
// at the bottom left, and the length of its animation in seconds.
struct IMEKeyboardNotificationInfo {
    Rect begin;
    Rect end;
    float duration = 0.0f;
};

// An object that wants typed text. It registers itself with the IME dispatcher for its whole life;
// only the attached delegate receives text, every delegate receives the keyboard notifications.
// A delegate that keeps the base answers to canAttachWithIME and canDetachWithIME is never attached.
class IMEDelegate {
public:
    virtual ~IMEDelegate();

    IMEDelegate(const IMEDelegate&) = delete;
    IMEDelegate& operator=(const IMEDelegate&) = delete;

    // Ask the dispatcher to attach or detach this delegate; true when it did. A delegate that
    // shows the keyboard overrides these, calls the base and switches the keyboard on success.
    virtual bool attachWithIME();
    virtual bool detachWithIME();

protected:
    friend class IMEDispatcher;

    IMEDelegate();

    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}
    // UTF-8 text, length in bytes.
    virtual void insertText(const char* text, size_t len) {}
    virtual void deleteBackward() {}
    virtual const std::string& getContentText();

    virtual void keyboardWillShow(IMEKeyboardNotificationInfo& info) {}
    virtual void keyboardDidShow(IMEKeyboardNotificationInfo& info) {}
    virtual void keyboardWillHide(IMEKeyboardNotificationInfo& info) {}
    virtual void keyboardDidHide(IMEKeyboardNotificationInfo& info) {}
};

} // namespace vexel
