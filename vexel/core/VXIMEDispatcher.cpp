#include "vexel/core/VXIMEDispatcher.h"

#include <algorithm>
#include <vector>

namespace vexel {

// IMEDelegate

IMEDelegate::IMEDelegate()
{
    IMEDispatcher::sharedDispatcher()->addDelegate(this);
}

IMEDelegate::~IMEDelegate()
{
    IMEDispatcher::sharedDispatcher()->removeDelegate(this);
}

bool IMEDelegate::attachWithIME()
{
    return IMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this);
}

bool IMEDelegate::detachWithIME()
{
    return IMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this);
}

const std::string& IMEDelegate::getContentText()
{
    static const std::string empty;
    return empty;
}

// IMEDispatcher

IMEDispatcher* IMEDispatcher::sharedDispatcher()
{
    static IMEDispatcher instance;
    return &instance;
}

bool IMEDispatcher::isRegistered(IMEDelegate* delegate) const
{
    return std::find(_impl.delegates.begin(), _impl.delegates.end(), delegate) != _impl.delegates.end();
}

void IMEDispatcher::addDelegate(IMEDelegate* delegate)
{
    if (!delegate || isRegistered(delegate)) return;
    _impl.delegates.push_front(delegate);
}

void IMEDispatcher::removeDelegate(IMEDelegate* delegate)
{
    if (!delegate) return;
    auto it = std::find(_impl.delegates.begin(), _impl.delegates.end(), delegate);
    if (it == _impl.delegates.end()) return;
    if (_impl.attached == delegate) _impl.attached = nullptr;
    _impl.delegates.erase(it);
}

bool IMEDispatcher::attachDelegateWithIME(IMEDelegate* delegate)
{
    if (!delegate || !isRegistered(delegate)) return false;
    if (IMEDelegate* old = _impl.attached) {
        // Re-attaching the attached delegate also detaches it first.
        if (!old->canDetachWithIME() || !delegate->canAttachWithIME()) return false;
        _impl.attached = nullptr;
        old->didDetachWithIME();
    } else if (!delegate->canAttachWithIME()) {
        return false;
    }
    _impl.attached = delegate;
    delegate->didAttachWithIME();
    return true;
}

bool IMEDispatcher::detachDelegateWithIME(IMEDelegate* delegate)
{
    if (!delegate || delegate != _impl.attached) return false;
    if (!delegate->canDetachWithIME()) return false;
    _impl.attached = nullptr;
    delegate->didDetachWithIME();
    return true;
}

void IMEDispatcher::dispatchInsertText(const char* text, size_t len)
{
    if (!text || len == 0 || !_impl.attached) return;
    _impl.attached->insertText(text, len);
}

void IMEDispatcher::dispatchDeleteBackward()
{
    if (_impl.attached) _impl.attached->deleteBackward();
}

template <class Notify>
void IMEDispatcher::notifyAll(Notify notify)
{
    // A delegate may go away in its own notification (an edit box closing with the keyboard), so
    // the walk runs over a copy and skips delegates that are gone by their turn.
    const std::vector<IMEDelegate*> delegates(_impl.delegates.begin(), _impl.delegates.end());
    for (IMEDelegate* delegate : delegates) {
        if (isRegistered(delegate)) notify(delegate);
    }
}

void IMEDispatcher::dispatchKeyboardWillShow(IMEKeyboardNotificationInfo& info)
{
    notifyAll([&](IMEDelegate* d) { d->keyboardWillShow(info); });
}

void IMEDispatcher::dispatchKeyboardDidShow(IMEKeyboardNotificationInfo& info)
{
    notifyAll([&](IMEDelegate* d) { d->keyboardDidShow(info); });
}

void IMEDispatcher::dispatchKeyboardWillHide(IMEKeyboardNotificationInfo& info)
{
    notifyAll([&](IMEDelegate* d) { d->keyboardWillHide(info); });
}

void IMEDispatcher::dispatchKeyboardDidHide(IMEKeyboardNotificationInfo& info)
{
    notifyAll([&](IMEDelegate* d) { d->keyboardDidHide(info); });
}

} // namespace vexel
