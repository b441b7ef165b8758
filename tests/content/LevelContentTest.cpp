#include "cabin/CabinTaskPlay.h"
#include "cabin/FoodLevel.h"
#include "cabin/JoystickEvent.h"
#include "cabin/OrderChips.h"
#include "content/CabinLayout.h"
#include "content/LevelSceneParts.h"
#include "platform/ActiveCamera.h"
#include "levelplay/LevelTable.h"
#include "levelplay/Tags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace velquora {
namespace {

using namespace velquora::testing;

float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The floor a volume covers: its box (or the square around its sphere) in world space, as the
// rectangle x0..x1 by z0..z1 that holds it whichever way its object is turned.
struct Footprint {
    float x0, x1, z0, z1;
};

Footprint footprintOf(const SceneObject& object, const Shape& shape) {
    const Vec3 half = shape.kind == Shape::Kind::Box ? shape.halfExtents : Vec3::one() * shape.radius;
    const Quat turn = object.rotation();
    const Vec3 centre = object.position() + turn * shape.center;
    Footprint box{centre.x, centre.x, centre.z, centre.z};
    for (const float sx : {-1.0f, 1.0f})
        for (const float sz : {-1.0f, 1.0f}) {
            const Vec3 corner = centre + turn * Vec3{sx * half.x, 0, sz * half.z};
            box = {std::min(box.x0, corner.x), std::max(box.x1, corner.x), std::min(box.z0, corner.z),
                   std::max(box.z1, corner.z)};
        }
    return box;
}

// The shortest distance across the floor between two footprints (0 where they meet).
float gapBetween(const Footprint& a, const Footprint& b) {
    const float dx = std::max({a.x0 - b.x1, b.x0 - a.x1, 0.0f});
    const float dz = std::max({a.z0 - b.z1, b.z0 - a.z1, 0.0f});
    return std::hypot(dx, dz);
}

void forEachInSubtree(const ObjectRef& root, const std::function<void(SceneObject&)>& visit) {
    SceneObject* object = root.get();
    if (!object) return;
    visit(*object);
    for (const auto& child : object->children()) forEachInSubtree(ObjectRef(*child), visit);
}

// The avatar is as wide as the body the task volumes meet.
float avatarWidth(const GameRun& run) {
    const Collider* body = run.gm()->avatarRig().get()->component<Collider>();
    EXPECT_TRUE(body && body->shape.kind == Shape::Kind::Sphere);
    return body ? 2 * body->shape.radius : 0;
}

// The avatar stands in one task volume at a time: no two volumes of a level's tasks, shown
// together or one after another, come closer than the avatar is wide.
TEST(LevelContent, TaskVolumesOfEveryLevelStandFurtherApartThanTheAvatarIsWide) {
    for (int quest = 0; quest < LevelCount; ++quest) {
        SCOPED_TRACE("level " + std::to_string(quest + 1));
        const GameRun run = launchLevel(quest);
        const ObjectRef root = listElement(run.gm()->levels, quest);
        const ObjectRef queue = root.childNamed("TaskQueue");
        ASSERT_TRUE(queue);
        struct Volume {
            std::string path;
            Footprint floor;
        };
        std::vector<Volume> volumes;
        forEachInSubtree(queue, [&](SceneObject& object) {
            if (const TriggerVolume* volume = object.component<TriggerVolume>())
                volumes.push_back({object.path(), footprintOf(object, volume->shape)});
        });
        EXPECT_GE(volumes.size(), 2u);
        const float width = avatarWidth(run);
        for (std::size_t a = 0; a < volumes.size(); ++a)
            for (std::size_t b = a + 1; b < volumes.size(); ++b)
                EXPECT_GT(gapBetween(volumes[a].floor, volumes[b].floor), width)
                    << volumes[a].path << " and " << volumes[b].path;
    }
}

// An order point is a passenger: someone sits within reach of each, in every level that
// takes orders.
TEST(LevelContent, EveryOrderPointHasASeatedPassengerWithinReach) {
    constexpr float Reach = 1.5f;
    std::set<int> levelsWithOrders;
    for (int quest = 0; quest < LevelCount; ++quest) {
        SCOPED_TRACE("level " + std::to_string(quest + 1));
        const GameRun run = launchLevel(quest);
        const ObjectRef root = listElement(run.gm()->levels, quest);
        std::vector<const SceneObject*> orders, seated;
        forEachInSubtree(root, [&](SceneObject& object) {
            if (scriptOn<OrderChips>(ObjectRef(object))) orders.push_back(&object);
            if (object.tag() == Tags::Passenger && ObjectRef(object).animator().getBool("sit"))
                seated.push_back(&object);
        });
        if (!orders.empty()) levelsWithOrders.insert(quest + 1);
        for (const SceneObject* order : orders) {
            const bool served = std::any_of(seated.begin(), seated.end(), [&](const SceneObject* passenger) {
                return flatDistance(passenger->position(), order->position()) <= Reach;
            });
            EXPECT_TRUE(served) << order->path() << " has no seated passenger within " << Reach << " m";
        }
    }
    EXPECT_EQ(levelsWithOrders, (std::set<int>{3, 4, 5, 6, 8, 9}));
}

// The cockpit's seats are empty but where a level seats the pilots: level 5, whose teas they
// order, once each.
TEST(LevelContent, ThePilotsSitInTheCockpitOfLevelFiveAlone) {
    for (int quest = 0; quest < LevelCount; ++quest) {
        SCOPED_TRACE("level " + std::to_string(quest + 1));
        const GameRun run = launchLevel(quest);
        run.engine->step();  // the level's objects are shown in its first frame
        std::map<std::string, int> pilots;
        run.engine->forEachObject([&](SceneObject& object) {
            const Renderer* renderer = object.component<Renderer>();
            if (object.shown() && renderer && (renderer->model == "captain" || renderer->model == "firstOfficer"))
                ++pilots[renderer->model];
        });
        if (quest + 1 == 5)
            EXPECT_EQ(pilots, (std::map<std::string, int>{{"captain", 1}, {"firstOfficer", 1}}));
        else
            EXPECT_TRUE(pilots.empty());
    }
}

// Level 5 after the captain's call: the avatar walks from the vestibule straight through the
// middle of the cockpit door, then turns to each pilot in turn. Each walk takes one order with
// the panel open and its confirm on it.
TEST(LevelContent, WalkingIntoTheCockpitThroughTheMiddleOfTheDoorTakesOneOrderAtATime) {
    const FoodLevel level(5);
    level.play();
    const GameRun& run = level.run;
    const auto gm = level.gm;
    const ObjectRef phonePoint = gm->taskQueue().child(0);
    ASSERT_EQ(phonePoint.name(), "CallReady");
    level.standAt(phonePoint);
    ASSERT_EQ(level.press(gm->phoneBtn), Engine::ClickResult::Clicked);
    run.runFor(12.1);
    ASSERT_TRUE(gm->JoyStick.shown());

    const auto listed = [&] {
        int count = 0;
        for (const TextRef& label : level.sm().OrderText) count += label.text().empty() ? 0 : 1;
        return count;
    };
    const auto panelOpen = [&] { return gm->openOrderbtn.animator().getBool("openOrder"); };
    const ObjectRef rig = gm->avatarRig();
    rig.setPosition({0, 0, layout::CockpitDoorZ + 1.5f});
    rig.setEulerAngles({0, 180, 0});  // facing the nose
    run.engine->holdJoystick(SteeringJoystick, {0, 1});
    ASSERT_GT(framesUntil(
                  run,
                  [&] {
                      EXPECT_LE(listed(), 1);
                      return rig.position().z < 2.1f || listed() > 0;
                  },
                  120),
              0);
    EXPECT_NEAR(rig.position().x, 0, 1e-3f) << "straight through the middle of the door";

    for (const float heading : {90.0f, 270.0f}) {
        SCOPED_TRACE(heading);
        const int before = listed();
        rig.setEulerAngles({0, heading, 0});
        run.engine->holdJoystick(SteeringJoystick, {0, 1});
        ASSERT_GT(framesUntil(
                      run, [&] { return listed() > before; }, 120),
                  0);
        run.engine->releaseJoystick(SteeringJoystick);
        run.runFor(0.1);
        EXPECT_EQ(listed(), before + 1) << "one order taken";
        EXPECT_EQ(gm->DialogText.text(), "I want Tea");
        EXPECT_TRUE(panelOpen());
        EXPECT_TRUE(level.sm().OrderOkBtn.shown());
        ASSERT_EQ(level.press(level.sm().OrderOkBtn), Engine::ClickResult::Clicked);
        EXPECT_FALSE(panelOpen());
        run.runFor(1.1);
    }
    EXPECT_EQ(gm->takeOrderCount, 2);
}

// A phone point holds the attendant's facing toward the phone on the wall: walking up from the
// aisle with the stick held forward, she is turned to the phone and pushing on for a second
// keeps her there, the answer button on screen throughout (levels 2 and 5).
TEST(LevelContent, APhonePointHoldsAWalkerPushingOnAtThePhone) {
    for (const int number : {2, 5}) {
        SCOPED_TRACE("level " + std::to_string(number));
        const GameRun run = playLevel(number - 1);
        ASSERT_TRUE(startPlay(run));
        const auto gm = run.gm();
        ASSERT_GT(framesUntil(run, [&] { return gm->JoyStick.shown(); }, 600), 0);
        const ObjectRef point = run.find("CallReady");
        point.show();  // level 2 shows it once the seat belts are announced
        run.engine->step();
        const ObjectRef rig = gm->avatarRig();
        rig.setPosition(point.position() + Vec3{0, 0, 1.6f});
        rig.setEulerAngles({0, 180, 0});  // walking up the cabin toward the nose
        run.engine->holdJoystick(SteeringJoystick, {0, 1});
        ASSERT_GT(framesUntil(run, [&] { return gm->phoneBtn.shown(); }, 120), 0);
        for (int frame = 0; frame < 60; ++frame) {
            run.engine->step();
            ASSERT_TRUE(gm->phoneBtn.shown()) << "frame " << frame << " of pushing on";
        }
        run.engine->releaseJoystick(SteeringJoystick);
        // She holds the point's facing, and the point faces the phone on the wall.
        const Vec3 facing = rig.rotation() * Vec3::forward();
        EXPECT_NEAR(dot(facing, point.rotation() * Vec3::forward()), 1, 1e-4f);
        const Vec3 toPhone = gm->Phone.position() - point.position();
        EXPECT_GT(dot(facing, Vec3{toPhone.x, 0, toPhone.z}.normalized()), std::cos(10 * std::numbers::pi_v<float> / 180))
            << "facing the phone";
    }
}

// Level 2 starts with the attendant facing the way she must walk: out through the cockpit door
// toward the announcement point, whose marker the play camera shows, clear of every wall.
TEST(LevelContent, LevelTwoStartsFacingTheFirstTaskWithItsMarkerInView) {
    const GameRun run = playLevel(1);
    run.runFor(1);
    const auto gm = run.gm();
    const ObjectRef rig = gm->avatarRig();
    const ObjectRef first = gm->taskQueue().child(0);
    ASSERT_EQ(first.name(), "BeltAnnouncement");
    const Vec3 way = first.position() - rig.position();
    const Vec3 facing = rig.rotation() * Vec3::forward();
    EXPECT_GT(dot(facing, way) / way.length(), std::cos(10 * std::numbers::pi_v<float> / 180)) << "facing it";

    const SceneObject* camera = activeCamera(*run.engine);
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(camera->name(), "MainCamera");
    const Vec3 sight = first.position() - camera->position();
    const Vec3 look = camera->rotation() * Vec3::forward();
    const float fieldOfView = camera->component<Camera>()->verticalFieldOfView;
    EXPECT_GT(dot(look, sight) / sight.length(), std::cos(fieldOfView / 2 * std::numbers::pi_v<float> / 180))
        << "within the view";
    EXPECT_FALSE(run.engine->raycast(camera->position(), sight / sight.length(), sight.length(), layerBit(WallLayer)))
        << "no wall between the camera and the marker";
}

// The passengers of level 10 leave their rows ahead of the attendant without ever walking
// through it.
TEST(LevelContent, LevelTenPassengersKeepClearOfTheAttendant) {
    const GameRun run = playLevel(9);
    const auto gm = run.gm();
    const ObjectRef rig = gm->avatarRig();
    const std::vector<ObjectRef> passengers = gm->L10Passengers;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        run.engine->step();
        for (const ObjectRef& passenger : passengers) {
            if (!passenger.shown()) continue;
            ASSERT_GT(flatDistance(passenger.position(), rig.position()), avatarWidth(run))
                << passenger.name() << " at frame " << frame;
        }
    }
    for (const ObjectRef& passenger : passengers) EXPECT_TRUE(passenger.shown());
}

// The seated pilots are as solid as the seat rows: walking at either one, from behind or from
// the side, the attendant stops short of the seat.
TEST(LevelContent, TheAttendantCannotWalkThroughAPilot) {
    const FoodLevel level(5);
    level.play();
    const GameRun& run = level.run;
    const ObjectRef rig = level.gm->avatarRig();
    for (const char* name : {"Captain", "FirstOfficer"}) {
        const Vec3 pilot = run.find(name).position();
        const float outboard = pilot.x < 0 ? -1.0f : 1.0f;
        for (const auto& [from, heading] : {std::pair{Vec3{0, 0, 1.2f}, 180.0f}, std::pair{Vec3{outboard * 0.8f, 0, 0}, outboard > 0 ? 270.0f : 90.0f}}) {
            SCOPED_TRACE(std::string(name) + " from heading " + std::to_string(heading));
            rig.setPosition(pilot + from);
            rig.setEulerAngles({0, heading, 0});
            run.engine->holdJoystick(SteeringJoystick, {0, 1});
            for (int frame = 0; frame < 60; ++frame) {
                run.engine->step();
                ASSERT_GT(flatDistance(rig.position(), pilot), 0.6f) << "frame " << frame;
            }
            run.engine->releaseJoystick(SteeringJoystick);
            run.engine->step();
        }
    }
}

// The boarding passengers of level 1 never walk through the attendant standing on their way
// through the hall: they wait, and walk on to their rows once she has gone.
TEST(LevelContent, LevelOnePassengersWaitForTheAttendantInTheirWay) {
    const GameRun run = playLevel(0);
    const auto gm = run.gm();
    const ObjectRef rig = gm->avatarRig();
    const std::vector<ObjectRef> passengers = gm->L1Passengers;
    bool waited = false;
    for (int frame = 0; frame < 60 * 15; ++frame) {
        run.engine->step();
        for (const ObjectRef& passenger : passengers) {
            if (!passenger.shown()) continue;
            ASSERT_GT(flatDistance(passenger.position(), rig.position()), avatarWidth(run))
                << passenger.name() << " at frame " << frame;
            waited = waited || !passenger.pathMover().enabled();
        }
    }
    EXPECT_TRUE(waited) << "she stood in their way";
    rig.setPosition({layout::CabinHalfWidth - 0.5f, 0, layout::CockpitDoorZ + 1});  // aside, by the cabin phone
    run.runFor(40);
    for (const ObjectRef& passenger : passengers)
        EXPECT_GT(passenger.position().z, layout::FirstRowZ + 2) << passenger.name() << " walked on to its row";
}

// The baggage cart noses up to the hatch and backs away again on the apron, level all the way.
TEST(LevelContent, TheBaggageCartStaysOnTheApron) {
    const GameRun run = playLevel(3);
    const ObjectRef cart = run.find("BaggageCart");
    const Vec3 start = cart.position();
    for (int frame = 0; frame < 60 * 4; ++frame) {
        run.engine->step();
        ASSERT_NEAR(cart.position().y, layout::ApronLevel, 1e-4f) << "frame " << frame;
        ASSERT_NEAR(cart.eulerAngles().pitch, 0, 1e-2f) << "frame " << frame;
    }
    EXPECT_GT(flatDistance(cart.position(), start), 1) << "it moved";
}

// The seat rows are solid to the avatar from the aisle to the window; the aisle stays open.
// (Level 7 before the pick-up: no task volume in the aisle holds the avatar.)
TEST(LevelContent, SeatRowsAreSolidToTheAvatarAndTheAisleIsOpen) {
    const GameRun run = playLevel(6);
    ASSERT_TRUE(startPlay(run));
    run.runFor(0.5);
    const auto gm = run.gm();
    ASSERT_TRUE(gm->JoyStick.shown());
    const ObjectRef rig = gm->avatarRig();
    const float aisleEdge = layout::SeatX - layout::SeatWidth / 2;
    for (int row = 0; row + 1 < layout::RowCount; row += 3)
        for (const float heading : {90.0f, 270.0f}) {
            SCOPED_TRACE("between rows " + std::to_string(row) + " and " + std::to_string(row + 1) + ", heading " +
                         std::to_string(heading));
            // Midway between two rows, turned toward the window.
            rig.setPosition(layout::aisle(row) + Vec3{0, 0, layout::RowPitch / 2});
            rig.setEulerAngles({0, heading, 0});
            run.engine->holdJoystick(SteeringJoystick, {0, 1});
            run.runFor(1);
            run.engine->releaseJoystick(SteeringJoystick);
            run.engine->step();
            EXPECT_LT(std::abs(rig.position().x), aisleEdge) << "stopped at the rows";
        }
    // Down the aisle from the first row to the last.
    rig.setPosition(layout::aisle(0));
    rig.setEulerAngles({0, 0, 0});
    run.engine->holdJoystick(SteeringJoystick, {0, 1});
    ASSERT_GT(framesUntil(
                  run, [&] { return rig.position().z >= layout::LastRowZ; }, 60 * 15),
              0);
    run.engine->releaseJoystick(SteeringJoystick);
}

}  // namespace
}  // namespace velquora
