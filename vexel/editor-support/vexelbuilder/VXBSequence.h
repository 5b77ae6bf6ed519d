#pragma once

#include <string>

#include "vexel/core/VXRef.h"
#include "vexel/editor-support/vexelbuilder/VXBSequenceProperty.h"

namespace vexelbuilder {

// One named timeline of a document. A sequence without callback (or sound) keyframes has no
// channel at all rather than an empty one.
class VXBSequence : public vexel::Ref {
public:
    static VXBSequence* create();
    ~VXBSequence() override;

    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    int getSequenceId() const { return _sequenceId; }
    void setSequenceId(int sequenceId) { _sequenceId = sequenceId; }
    int getChainedSequenceId() const { return _chainedSequenceId; }
    void setChainedSequenceId(int chainedSequenceId) { _chainedSequenceId = chainedSequenceId; }
    VXBSequenceProperty* getCallbackChannel() const { return _callbackChannel; }
    void setCallbackChannel(VXBSequenceProperty* channel);
    VXBSequenceProperty* getSoundChannel() const { return _soundChannel; }
    void setSoundChannel(VXBSequenceProperty* channel);

private:
    float _duration = 0.0f;
    std::string _name;
    int _sequenceId = 0;
    int _chainedSequenceId = 0;
    VXBSequenceProperty* _callbackChannel = nullptr;
    VXBSequenceProperty* _soundChannel = nullptr;
};

} // namespace vexelbuilder
