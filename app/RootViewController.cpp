#include "app/RootViewController.h"

#include "vexel/core/VXDirector.h"
#include "vexel/platform/VXApplication.h"
#include "vexel/platform/VXGLView.h"
#include "vexel/platform/ios/VXEAGLView.h"

unsigned RootViewController::supportedInterfaceOrientations() const
{
    return hostkit::UIInterfaceOrientationMaskPortrait | hostkit::UIInterfaceOrientationMaskLandscape;
}

void RootViewController::didRotateFromInterfaceOrientation(hostkit::UIInterfaceOrientation from)
{
    hostkit::UIViewController::didRotateFromInterfaceOrientation(from);
    vexel::GLView* glView = vexel::Director::getInstance()->getOpenGLView();
    auto* view = glView ? static_cast<vexel::VXEAGLView*>(glView->getEAGLView()) : nullptr;
    vexel::Application* application = vexel::Application::getInstance();
    if (!view || !application) return;
    application->applicationScreenSizeChanged(view->getWidth(), view->getHeight());
}
