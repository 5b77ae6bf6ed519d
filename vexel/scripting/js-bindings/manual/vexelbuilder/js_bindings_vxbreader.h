#pragma once

// The hand-written half of the scene-builder bindings: the reading functions of vx._Reader, the
// completion callback of vx.BuilderAnimationManager, and the native pieces through which a document's
// callbacks reach script code.

#include <jsapi.h>

#include <string>

#include "extensions/gui/VXControl.h"
#include "vexel/editor-support/vexelbuilder/VXBCallbacks.h"
#include "vexel/editor-support/vexelbuilder/VXNodeLoaders.h"
#include "vexel/scene/VXLayer.h"
#include "vexel/scripting/js-bindings/manual/js_callback_wrappers.h"

// A layer of a document that answers the document's selectors itself: each resolved handler calls
// the function of its owner named by the last selector resolved (colons removed). No part of the
// engine gives a proxy an owner, so its handlers call nothing; a handler is only handed out for the
// proxy itself as the target.
class VXBScriptCallbackProxy : public vexel::Layer,
                               public vexelbuilder::VXBSelectorResolver,
                               public vexelbuilder::VXBMemberVariableAssigner {
public:
    static VXBScriptCallbackProxy* create();

    vexelbuilder::SEL_MenuHandler resolveMenuItemSelector(vexel::Ref* target, const std::string& name) override;
    vexel::extension::ControlHandler resolveControlSelector(vexel::Ref* target, const std::string& name) override;
    // Claims every outlet of the document without keeping it.
    bool assignMemberVariable(vexel::Ref* target, const std::string& name, vexel::Node* node) override;
    // A new proxy (not initialised, not autoreleased: the caller owns it) with the same owner.
    virtual vexelbuilder::VXBSelectorResolver* clone();

    void menuItemCallback(vexel::Ref* sender);
    void controlCallback(vexel::Ref* sender, vexel::extension::ControlEvent event);

    const std::string& getCallbackName() const { return _callbackName; }

protected:
    VXBScriptCallbackProxy() = default;

private:
    void callOwner();
    void resolved(const std::string& name);

    std::string _callbackName;
    // Never set: undefined for every proxy.
    JS::Value _owner = JS::UndefinedValue();
};

// The loader of the empty class name that vx._Reader.create() registers: its nodes are proxies.
class JSLayerLoader : public vexelbuilder::LayerLoader {
public:
    static JSLayerLoader* create();

protected:
    vexel::Node* createNode(vexel::Node* parent, vexelbuilder::VXBReader* reader) override;
};

// The completion callback that setCompletedAnimationCallback hands to a manager: the stored function,
// called with the stored target as `this`, once per completed sequence.
class JSVXBAnimationWrapper : public JSCallbackWrapper {
public:
    void animationCompleteCallback();
};

// Registration callback 9: defines vx._Reader.create, vx._Reader.loadScene, vx._Reader.prototype.load
// and vx.BuilderAnimationManager.prototype.setCompletedAnimationCallback.
void register_vexel_builder_reader(JSContext* cx, JS::HandleObject global);
