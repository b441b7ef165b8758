/*
 * Sets up the avatar model and sorts what it walks into by tag. A checkpoint advances the task
 * queue, while the finish line stops the avatar and leads through LevelUp to the win flag.
 */
#include "cabin/Person.h"

#include "levelplay/GameManager.h"

namespace velquora {

namespace {
constexpr float SpinDegreesPerSecond = 30;
}  // namespace

void Person::start() {
    ChildPhone.hide();
    rotateMe = false;
    anim = gameObject().animator();
}

void Person::eachFrame() {
    // About the downward axis: counter-clockwise seen from above.
    if (rotateMe) gameObject().rotate({0, -SpinDegreesPerSecond * deltaTime(), 0});
}

void Person::onTriggerEnter(const ObjectRef& other) {
    if (other.compareTag("CheckPoint")) {
        other.destroy();
        notifyPlayer(Feedback::TaskDone);
        GM->showNextTask();
    }
    if (other.compareTag("finishLine")) {
        other.hide();
        anim.setBool("walk", false);
        anim.setBool("run", false);
        GM->JoyStick.hide();
        anim.setBool("idle", true);
        startSequence(LevelUp());
    }
    if (other.compareTag("beforefinsih")) other.destroy();
}

Sequence Person::LevelUp() {
    co_await wait(2);
    GM->win = true;
}

}  // namespace velquora
