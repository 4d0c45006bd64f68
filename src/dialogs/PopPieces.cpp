/*
 * Lets dialogs treat kit buttons and plain display objects alike, choosing by dynamic_cast at each
 * call. onDown and release take the same branch for the same object, so a dialog pairs them
 * without knowing which kind it holds.
 */
#include "dialogs/PopPieces.hpp"

#include "dialogs/PopButton.hpp"

#include "inn/StartScene.hpp"
#include "platform/event.hpp"

namespace vako::pops {

void onDown(platform::DisplayObject* button, const void* owner, std::function<void()> fn) {
    if (!button) return;
    // A kit button shows its pressed look as it acts.
    if (auto* pop = dynamic_cast<PopButton*>(button)) {
        // No click action is passed, so the press is silent unless the callback calls click
        // itself.
        pop->wire(std::move(fn));
        return;
    }
    // Drops the owner's earlier press listener first; wiring twice would otherwise run the
    // callback twice per press.
    button->removeEventListener(platform::EventType::MOUSE_DOWN, owner);
    button->addEventListener(platform::EventType::MOUSE_DOWN, owner,
                             [fn = std::move(fn)](platform::Event&) { fn(); });
}

void release(platform::DisplayObject* button, const void* owner) {
    if (auto* pop = dynamic_cast<PopButton*>(button)) {
        pop->release();
        return;
    }
    if (button) button->removeAllListenersOf(owner);
}

void setText(platform::TextField* field, const std::string& text) {
    if (field) field->text = text;
}

void setText(platform::TextField* field, const std::string& text, std::uint32_t colour) {
    if (!field) return;
    field->text = text;
    field->textColor = colour;
}

void click(StartScene* scene) {
    if (scene && scene->clickSound && scene->clickSoundTransform)
        scene->clickSound->play(scene->clickSoundTransform->volume);
}

std::string roomLabel(int roomNo) {
    return std::to_string(roomNo + 1) + "ごうしつ";
}

} // namespace vako::pops
