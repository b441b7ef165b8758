#include "guidance/TutorialThree.h"

#include "platform/ClassWide.h"

namespace velquora {

VELQUORA_CLASS_WIDE(bool, TutorialThree::TOne, false);

namespace {
constexpr double DismissDelay = 4;  // seconds of scaled time the hint stands alone
}  // namespace

void TutorialThree::start() {
    TOne = false;
    gameObject().child(0).show();
    startSequence(ShowDismiss());
}

void TutorialThree::Done() {
    gameObject().child(0).destroy();
    gameObject().child(1).destroy();
    gameObject().hide();
    TOne = true;  // given: the confirm does not show the emptied overlay again
}

Sequence TutorialThree::ShowDismiss() {
    co_await wait(DismissDelay);
    gameObject().child(1).show();
}

}  // namespace velquora
