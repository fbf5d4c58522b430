/*
 * Plays short input scripts through a ScriptedPlatform wrapped round a headless one and checks
 * which raw pointer events come out in which frame. The Scripted helper parses the script, builds
 * the two platforms and polls a frame's events; the tests then compare kind, order and place. The
 * script's clock moves on by 1/60 s with the FrameDelta call that follows a poll, so the first
 * poll sees time 0.
 */
#include <gtest/gtest.h>

#include "app/murkdelve/ScriptedPlatform.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

using Kind = engine::RawPointerEvent::Kind;

struct Scripted {
    // Borrowed: the scripted platform owns the device, so this pointer is good only as long as
    // platform lives.
    platform::HeadlessPlatform* device;
    std::unique_ptr<app::ScriptedPlatform> platform;

    explicit Scripted(const std::string& script) {
        auto parsed = app::InputScript::Parse(script);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        auto inner = std::make_unique<platform::HeadlessPlatform>();
        // Must be taken before the move below, which leaves inner null.
        device = inner.get();
        // Half-size screen, to see the canvas-to-screen mapping applied.
        platform = std::make_unique<app::ScriptedPlatform>(std::move(inner), std::move(parsed.script),
                                                           [](engine::Vec2 c) {
                                                               return engine::Vec2{c.x / 2, (1920 - c.y) / 2};
                                                           });
    }
    // One frame's events, as the frame loop polls them.
    std::vector<engine::RawPointerEvent> Frame() {
        std::vector<engine::RawPointerEvent> events;
        platform->PollEvents(events);
        // Comes after the poll: called first, it would have the opening frame see 1/60 s in place
        // of 0.
        platform->FrameDelta();
        return events;
    }
};

TEST(ScriptedPlatform, DeliversActionsAsMouseEventsInTheFrameTheyComeDue) {
    // Times count from the start of the script and are not gaps between lines, so the two lines at
    // 0.05 come due together in one frame.
    Scripted s("0 press 100 200\n0.05 move 300 400\n0.05 release\n");
    auto first = s.Frame();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].kind, Kind::MouseDown);
    // Top-left script point (100, 200) is canvas (100, 1720), on this screen pixel (50, 100).
    EXPECT_FLOAT_EQ(first[0].screen.x, 50);
    EXPECT_FLOAT_EQ(first[0].screen.y, 100);
    EXPECT_TRUE(s.Frame().empty());  // starts at 1/60 s
    EXPECT_TRUE(s.Frame().empty());  // 2/60
    const auto third = s.Frame();    // 3/60 = 0.05
    ASSERT_EQ(third.size(), 2u);
    EXPECT_EQ(third[0].kind, Kind::MouseMove);
    EXPECT_EQ(third[1].kind, Kind::MouseUp);
    // The release happens where the pointer last moved.
    EXPECT_FLOAT_EQ(third[1].screen.x, 150);
    EXPECT_FLOAT_EQ(third[1].screen.y, 200);
}

TEST(ScriptedPlatform, KeepsTheDevicesOwnEventsFirst) {
    Scripted s("0 press 10 10\n");
    s.device->Push({Kind::TouchDown, 1, {5, 5}});
    const auto events = s.Frame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::TouchDown);
    EXPECT_EQ(events[1].kind, Kind::MouseDown);
}

TEST(ScriptedPlatform, BackIsDeliveredInItsPlaceAmongThePointerEvents) {
    // 0.02 s lies between 1/60 = 0.0167 and 2/60 = 0.0333, so the second frame stays empty and the
    // third brings the last back.
    Scripted s("0 press 10 10\n0 back\n0 release\n0.02 back\n");
    const auto first = s.Frame();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].kind, Kind::MouseDown);
    EXPECT_EQ(first[1].kind, Kind::Back);
    EXPECT_EQ(first[2].kind, Kind::MouseUp);
    EXPECT_TRUE(s.Frame().empty());
    const auto third = s.Frame();
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0].kind, Kind::Back);
}

TEST(ScriptedPlatform, AQuitClosesTheWindowInTheFrameItComesDue) {
    Scripted s("0 press 10 10\n0.02 quit\n");
    std::vector<engine::RawPointerEvent> events;
    EXPECT_TRUE(s.platform->PollEvents(events));
    s.platform->FrameDelta();
    EXPECT_TRUE(s.platform->PollEvents(events)) << "1/60 s is before the quit";
    s.platform->FrameDelta();
    // Drops the press from the first poll, which would otherwise be mistaken for an event of the
    // quit frame.
    events.clear();
    EXPECT_FALSE(s.platform->PollEvents(events));
    EXPECT_TRUE(events.empty()) << "a quit is no pointer event";
}

}  // namespace
