#include "app/player/GamePlayer.h"

#include "app/player/GameSounds.h"
#include "app/player/SessionRecorder.h"
#include "platform/Engine.h"

#include <algorithm>

namespace velquora {

GamePlayer::GamePlayer(Engine& engine, ServiceOverlay& overlay, GameView& view, SessionRecorder* recorder, int width,
                       int height)
    : engine_(engine), overlay_(overlay), view_(view), recorder_(recorder), width_(width), height_(height) {}

bool GamePlayer::ended() const { return engine_.programEnded(); }

void GamePlayer::handle(const InputEvent& event) {
    if (const auto* resize = std::get_if<ResizeEvent>(&event)) {
        width_ = resize->width;
        height_ = resize->height;
        return;
    }
    input_.handle(event);
}

void GamePlayer::frame(double seconds) {
    seconds = std::min(seconds, MaxCatchUp);  // a stall is not caught up
    // The overlay's clock runs first, so a card the game shows now starts its delay now.
    overlay_.advanceClock(seconds);
    // A full-screen advert pauses the game under it, as a phone's does: no frame runs while
    // the card covers the game (also one a frame just showed), and the time it stood is not
    // caught up afterwards.
    due_ += seconds;
    const double frameSeconds = engine_.frameDuration();
    for (; due_ >= frameSeconds && !ended() && !overlay_.modal(); due_ -= frameSeconds) stepGame();
    if (overlay_.modal()) due_ = 0;
    draw(seconds);
}

void GamePlayer::singleFrame() {
    const double seconds = engine_.frameDuration();
    overlay_.advanceClock(seconds);
    stepGame();
    draw(seconds);
}

void GamePlayer::stepGame() {
    input_.applyTo(engine_, recorder_);
    engine_.step();
    if (sounds_) sounds_->afterFrame(engine_);
    if (recorder_) recorder_->frameRun();
}

void GamePlayer::draw(double seconds) {
    input_.setTargets(
        view_.draw(engine_, overlay_, {input_.lastPointer(), input_.pressed()}, width_, height_, seconds));
    // These clicks were matched when the pointer was released, so the targets just set do not
    // alter them.
    carryOutClicks();
}

void GamePlayer::carryOutClicks() {
    for (const PlayerInput::Target& target : input_.takeClicks()) {
        if (const ObjectRef* button = std::get_if<ObjectRef>(&target)) {
            // A card the game showed since the press covers the button.
            SceneObject* object = overlay_.modal() ? nullptr : button->get();
            if (!object) continue;
            // A button standing for the back key presses it, as the platform's back would.
            if (const Presentation* look = object->component<Presentation>(); look && look->backKey) {
                input_.handle(BackEvent{});
                continue;
            }
            const std::string path = object->path();
            if (engine_.click(*button) == Engine::ClickResult::Clicked && recorder_) recorder_->click(path);
            continue;
        }
        switch (std::get<OverlayControl>(target)) {
            case OverlayControl::CloseInterstitial:
                overlay_.closeInterstitial();
                if (recorder_) recorder_->dismiss();
                break;
            case OverlayControl::CloseRewarded:
                overlay_.closeRewardedVideo();
                if (recorder_) recorder_->dismiss();
                break;
            case OverlayControl::ClaimReward:
                if (!overlay_.claimReward()) break;
                engine_.reportRewardEarned();
                if (recorder_) recorder_->reward();
                break;
        }
    }
}

}  // namespace velquora
