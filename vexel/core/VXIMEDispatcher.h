#pragma once

#include <cstddef>
#include <list>

#include "vexel/core/VXIMEDelegate.h"

namespace vexel {

// Routes the platform view's text input to the one attached IME delegate and its keyboard
// notifications to every registered delegate. Engine thread only.
class IMEDispatcher {
public:
    static IMEDispatcher* sharedDispatcher();

    IMEDispatcher(const IMEDispatcher&) = delete;
    IMEDispatcher& operator=(const IMEDispatcher&) = delete;

    void dispatchInsertText(const char* text, size_t len);
    void dispatchDeleteBackward();
    void dispatchKeyboardWillShow(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(IMEKeyboardNotificationInfo& info);

protected:
    friend class IMEDelegate;

    // The most recently registered delegate goes first.
    void addDelegate(IMEDelegate* delegate);
    // Removing the attached delegate leaves none attached, without its detach calls.
    void removeDelegate(IMEDelegate* delegate);
    bool attachDelegateWithIME(IMEDelegate* delegate);
    bool detachDelegateWithIME(IMEDelegate* delegate);

private:
    IMEDispatcher() = default;
    ~IMEDispatcher() = default;

    bool isRegistered(IMEDelegate* delegate) const;
    template <class Notify>
    void notifyAll(Notify notify);

    struct Impl {
        std::list<IMEDelegate*> delegates;
        IMEDelegate* attached = nullptr;
    };
    Impl _impl;
};

} // namespace vexel
