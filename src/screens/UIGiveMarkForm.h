#pragma once
// The rating prompt: asks the player to rate the game and opens its store page.

#include <any>

#include "screenkit/ScreenForm.h"

namespace Varnok {

/// The rating prompt (form 142), opened after the third mission claimed. Its buttons make no
/// click sound.
class UIGiveMarkForm : public ScreenForm {
public:
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void OnConfirmButtonClick();
};

}  // namespace Varnok
