#pragma once

#include "vexel/actions/VXActionInterval.h"
#include "vexel/actions/VXTweenFunction.h"

namespace vexel {

// Replays an inner interval action with remapped time: each update passes the ease action's own
// time through an easing curve to the inner action's update (unclamped, so some curves overshoot).
// The inner action is never stepped: its own elapsed time does not advance. The duration is the
// inner action's at creation. An ease that was never given an inner action runs on nothing.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;

    // Null inner actions are refused.
    bool initWithAction(ActionInterval* action);
    virtual ActionInterval* getInnerAction() { return _inner; }

    // The base has neither copy nor reverse; the concrete eases do.
    ActionEase* clone() const override { return nullptr; }
    ActionEase* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    ActionEase() = default;

    ActionInterval* _inner = nullptr;
};

// An ease with a rate: the power of the rate curves.
class EaseRateAction : public ActionEase {
public:
    static EaseRateAction* create(ActionInterval* action, float rate);

    bool initWithAction(ActionInterval* action, float rate);
    void setRate(float rate) { _rate = rate; }
    float getRate() const { return _rate; }

protected:
    EaseRateAction() = default;

    float _rate = 0.0f;
};

// An ease with an elastic period.
class EaseElastic : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float period = easing::kDefaultElasticPeriod);
    void setPeriod(float period) { _period = period; }
    float getPeriod() const { return _period; }

protected:
    EaseElastic() = default;

    float _period = easing::kDefaultElasticPeriod;
};

// Groups the three bounce eases.
class EaseBounce : public ActionEase {
protected:
    EaseBounce() = default;
};

// A concrete ease without a parameter. Its reverse is an ease of the class the curve table gives
// around the inner action's reverse.
#define VX_DECLARE_EASE(Name, Base)                    \
    class Name : public Base {                         \
    public:                                            \
        static Name* create(ActionInterval* action);   \
        Name* clone() const override;                  \
        ActionEase* reverse() const override;          \
        void update(float time) override;              \
                                                       \
    protected:                                         \
        Name() = default;                              \
    };

#define VX_DECLARE_RATE_EASE(Name)                                 \
    class Name : public EaseRateAction {                           \
    public:                                                        \
        static Name* create(ActionInterval* action, float rate);   \
        Name* clone() const override;                              \
        ActionEase* reverse() const override;                      \
        void update(float time) override;                          \
                                                                   \
    protected:                                                     \
        Name() = default;                                          \
    };

// Period 0.3 unless given.
#define VX_DECLARE_ELASTIC_EASE(Name)                                \
    class Name : public EaseElastic {                                \
    public:                                                          \
        static Name* create(ActionInterval* action);                 \
        static Name* create(ActionInterval* action, float period);   \
        Name* clone() const override;                                \
        ActionEase* reverse() const override;                        \
        void update(float time) override;                            \
                                                                     \
    protected:                                                       \
        Name() = default;                                            \
    };

// Rate curves; reversed, EaseIn and EaseOut take the inverse rate, EaseInOut keeps it.
VX_DECLARE_RATE_EASE(EaseIn)
VX_DECLARE_RATE_EASE(EaseOut)
VX_DECLARE_RATE_EASE(EaseInOut)

// Reversed, the in and out forms of these families swap.
VX_DECLARE_EASE(EaseExponentialIn, ActionEase)
VX_DECLARE_EASE(EaseExponentialOut, ActionEase)
VX_DECLARE_EASE(EaseExponentialInOut, ActionEase)
VX_DECLARE_EASE(EaseSineIn, ActionEase)
VX_DECLARE_EASE(EaseSineOut, ActionEase)
VX_DECLARE_EASE(EaseSineInOut, ActionEase)
VX_DECLARE_ELASTIC_EASE(EaseElasticIn)
VX_DECLARE_ELASTIC_EASE(EaseElasticOut)
VX_DECLARE_ELASTIC_EASE(EaseElasticInOut)
VX_DECLARE_EASE(EaseBounceIn, EaseBounce)
VX_DECLARE_EASE(EaseBounceOut, EaseBounce)
VX_DECLARE_EASE(EaseBounceInOut, EaseBounce)
VX_DECLARE_EASE(EaseBackIn, ActionEase)
VX_DECLARE_EASE(EaseBackOut, ActionEase)
VX_DECLARE_EASE(EaseBackInOut, ActionEase)

// Reversed, these keep their class: a reversed EaseQuadraticActionIn is again one.
VX_DECLARE_EASE(EaseQuadraticActionIn, ActionEase)
VX_DECLARE_EASE(EaseQuadraticActionOut, ActionEase)
VX_DECLARE_EASE(EaseQuadraticActionInOut, ActionEase)
VX_DECLARE_EASE(EaseQuarticActionIn, ActionEase)
VX_DECLARE_EASE(EaseQuarticActionOut, ActionEase)
VX_DECLARE_EASE(EaseQuarticActionInOut, ActionEase)
VX_DECLARE_EASE(EaseQuinticActionIn, ActionEase)
VX_DECLARE_EASE(EaseQuinticActionOut, ActionEase)
VX_DECLARE_EASE(EaseQuinticActionInOut, ActionEase)
VX_DECLARE_EASE(EaseCircleActionIn, ActionEase)
VX_DECLARE_EASE(EaseCircleActionOut, ActionEase)
VX_DECLARE_EASE(EaseCircleActionInOut, ActionEase)
VX_DECLARE_EASE(EaseCubicActionIn, ActionEase)
VX_DECLARE_EASE(EaseCubicActionOut, ActionEase)
VX_DECLARE_EASE(EaseCubicActionInOut, ActionEase)

#undef VX_DECLARE_EASE
#undef VX_DECLARE_RATE_EASE
#undef VX_DECLARE_ELASTIC_EASE

// A one-dimensional cubic Bezier ease; the four control values are set with setBezierParamer
// before it runs (0 until then). Reversed, the values come in the opposite order.
class EaseBezierAction : public ActionEase {
public:
    static EaseBezierAction* create(ActionInterval* action);

    virtual void setBezierParamer(float p0, float p1, float p2, float p3);

    EaseBezierAction* clone() const override;
    EaseBezierAction* reverse() const override;
    void update(float time) override;

protected:
    EaseBezierAction() = default;

    float _p0 = 0.0f;
    float _p1 = 0.0f;
    float _p2 = 0.0f;
    float _p3 = 0.0f;
};

} // namespace vexel
