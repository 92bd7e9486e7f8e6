// Sequences on a real runtime: slot placement, callbacks at both ends of a move, nested start values,
// loops and ease on the sequence's time.
#include <string>

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;
using tweentest::CallbackLog;
using tweentest::LinearTo;
using tweentest::TweenTest;

class Sequences : public TweenTest {
protected:
    CallbackLog log;
    auto Mark(const char* name) {
        return [this, name] { log.Add(name); };
    }
};

TEST_F(Sequences, PlacementOfEveryBuildingCall) {
    float a = 0, b = 0, c = 0, d = 0;
    SequenceHandle s = Tweens::Sequence();
    s.Append(LinearTo(a, 1.0f, 1.0f))              // a: 0..1
        .AppendInterval(1.0f)                       // 1..2, last insertion 1
        .Join(LinearTo(b, 1.0f, 0.5f))              // b joins the interval: 1..1.5
        .Insert(0.5f, LinearTo(c, 1.0f, 0.5f))      // c: 0.5..1
        .Prepend(LinearTo(d, 1.0f, 0.5f).SetDelay(0.25f))   // everything moves by 0.75; d: 0.25..0.75
        .PrependInterval(0.25f);                    // and by 0.25 more: a 1..2, b 2..2.5, c 1.5..2, d 0.5..1
    EXPECT_FLOAT_EQ(s.Duration(), 3.0f);
    struct Probe {
        int quarters;
        float a, b, c, d;
    };
    const Probe probes[] = {
        {1, 0, 0, 0, 0},
        {3, 0, 0, 0, 0.5f},
        {6, 0.5f, 0, 0, 1},
        {7, 0.75f, 0, 0.5f, 1},
        {9, 1, 0.5f, 1, 1},
        {12, 1, 1, 1, 1},
    };
    int done = 0;
    for (const Probe& p : probes) {
        Quarter(p.quarters - done);
        done = p.quarters;
        EXPECT_FLOAT_EQ(a, p.a) << p.quarters;
        EXPECT_FLOAT_EQ(b, p.b) << p.quarters;
        EXPECT_FLOAT_EQ(c, p.c) << p.quarters;
        EXPECT_FLOAT_EQ(d, p.d) << p.quarters;
    }
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, NestedTweensReadTheirStartWhenTheHeadReachesThem) {
    float value = 0.0f;
    Tweens::Sequence().AppendInterval(0.5f).Append(LinearTo(value, 10.0f, 1.0f));
    Quarter();
    value = 6.0f;   // changed before the head reaches the slot
    Quarter(3);
    EXPECT_FLOAT_EQ(value, 8.0f);
}

TEST_F(Sequences, BigStepDrivesEveryCrossedItemToItsEndAndFiresCallbacksInOrder) {
    float a = 0, b = 0;
    TweenHandle ta = LinearTo(a, 1.0f, 0.5f).OnComplete(Mark("a.Complete"));
    TweenHandle tb = LinearTo(b, 2.0f, 0.5f).OnStart(Mark("b.Start")).OnComplete(Mark("b.Complete"));
    SequenceHandle s = Tweens::Sequence()
                           .AppendCallback(Mark("at0"))
                           .Append(ta)
                           .AppendCallback(Mark("mid"))
                           .Append(tb)
                           .AppendCallback(Mark("end"))
                           .SetUpdate(UpdateType::Manual)
                           .OnComplete(Mark("seq.Complete"));
    Tweens::ManualUpdate(5.0f, 5.0f);
    EXPECT_EQ(log.Take(), "at0 a.Complete mid b.Start b.Complete end seq.Complete");
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 2.0f);
}

TEST_F(Sequences, CallbacksFireOncePerPassOfTheHead) {
    SequenceHandle s = Tweens::Sequence()
                           .InsertCallback(0.0f, Mark("0"))
                           .InsertCallback(0.5f, Mark("0.5"))
                           .InsertCallback(1.0f, Mark("1"))
                           .SetLoops(2, LoopType::Yoyo)
                           .OnStepComplete(Mark("step"));
    std::string all;
    for (int i = 0; i < 9; ++i) {
        Quarter();
        all += "|" + log.Take();
    }
    // Forward 0, 0.5, 1 and back 0.5, 0: a move ending on a time fires it, the next one starting there does
    // not, and the turning point fires once.
    EXPECT_EQ(all, "|0|0.5||1 step||0.5||0 step|");
}

TEST_F(Sequences, RestartLoopsRewindNestedTweensToTheirStartValues) {
    float scale = 1.0f;
    int kills = 0;
    // Shrink to 0, then grow back to 1.5: the second tween's start (0) is read once, when first reached.
    Tweens::Sequence()
        .Append(LinearTo(scale, 0.0f, 0.5f))
        .Append(LinearTo(scale, 1.5f, 0.5f))
        .SetLoops(-1)
        .OnKill([&] { ++kills; });
    Quarter(3);
    EXPECT_FLOAT_EQ(scale, 0.75f);
    Quarter(2);   // new cycle at 1.0: everything back to its start, then 0.25 s into the shrink
    EXPECT_FLOAT_EQ(scale, 0.5f);
    Quarter(2);
    EXPECT_FLOAT_EQ(scale, 0.75f);   // half-way through the growth again, from the same captured 0
    EXPECT_EQ(kills, 0);
}

TEST_F(Sequences, IncrementalLoopsCarryNestedTweensOn) {
    float x = 0.0f;
    Tweens::Sequence().Append(LinearTo(x, 1.0f, 0.5f)).AppendInterval(0.5f).SetLoops(3, LoopType::Incremental);
    Quarter(6);
    EXPECT_FLOAT_EQ(x, 2.0f);   // 1.5 s: the second cycle's tween has ended one change further
    Quarter(6);
    EXPECT_FLOAT_EQ(x, 3.0f);
}

TEST_F(Sequences, DelayIsAnIntervalThatRepeatsWithEveryLoopAndEaseWarpsTheHead) {
    float x = 0.0f;
    SequenceHandle s = Tweens::Sequence().Append(LinearTo(x, 1.0f, 1.0f)).SetDelay(1.0f).SetLoops(2);
    EXPECT_FLOAT_EQ(s.Duration(false), 2.0f);
    Quarter(10);   // 2.5 s: second cycle, still in its delay
    EXPECT_FLOAT_EQ(x, 0.0f);
    Tweens::KillAll();

    float y = 0.0f;
    Tweens::Sequence().Append(LinearTo(y, 1.0f, 1.0f)).SetEase(Ease::InQuad);
    Quarter(2);
    EXPECT_FLOAT_EQ(y, 0.25f);   // the sequence's time is eased; the nested tween stays Linear
}

TEST_F(Sequences, BuildingIsRefusedOnceStartedAndNestedTweensObeyTheirSequence) {
    float a = 0, b = 0;
    TweenHandle inner = LinearTo(a, 1.0f, 1.0f);
    SequenceHandle s = Tweens::Sequence().Append(inner);
    EXPECT_EQ(Tweens::TotalActive(), 1);   // the nested tween belongs to the sequence now
    Quarter();
    s.Append(LinearTo(b, 1.0f, 1.0f));    // refused: the stray tween plays on its own
    inner.Pause();                         // ignored: the sequence drives it
    Quarter();
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(b, 0.25f);
    EXPECT_TRUE(inner.IsActive());
    s.Kill();
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(Sequences, NestedTweenOfADestroyedObjectIsSkippedAndTheSequencePlaysOn) {
    GameObject& go = runtime.CreateGameObject("part");
    float x = 0, y = 0;
    SequenceHandle s = Tweens::Sequence()
                           .Append(LinearTo(x, 1.0f, 1.0f).SetLink(go))
                           .Join(LinearTo(y, 1.0f, 1.0f))
                           .OnComplete(Mark("done"));
    Quarter();
    runtime.Destroy(go);
    Quarter(4);
    EXPECT_FLOAT_EQ(x, 0.5f);   // its last update was in the frame the object went
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_EQ(log.Take(), "done");
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, EmptySequenceDiesOnItsFirstUpdate) {
    SequenceHandle s = Tweens::Sequence().AppendInterval(1.0f).OnKill(Mark("kill")).OnComplete(Mark("complete"));
    Quarter();
    EXPECT_EQ(log.Take(), "kill");
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
