#include "vexel/ui/ios/VXUIWebViewWrapper.h"

#include <new>

namespace vexel {
namespace experimental {
namespace ui {

UIWebViewWrapper* UIWebViewWrapper::webViewWrapper()
{
    return createAutoreleased(new (std::nothrow) UIWebViewWrapper(), [](UIWebViewWrapper* w) { return w->init(); });
}

UIWebViewWrapper::~UIWebViewWrapper()
{
    _jsScheme.reset();
}

bool UIWebViewWrapper::init()
{
    shouldStartLoading = nullptr;
    didFinishLoading = nullptr;
    didFailLoading = nullptr;
    return true;
}

} // namespace ui
} // namespace experimental
} // namespace vexel
