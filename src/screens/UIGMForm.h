#pragma once
// The developer form: overwrites the player's level and diamonds.

#include <any>

#include "screenkit/ScreenForm.h"

namespace Varnok {

/// The developer form (form 115), opened by the main screen's developer button. A field that
/// does not hold a whole number changes nothing.
class UIGMForm : public ScreenForm {
public:
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void OnCloseBtnClick();
    void OnSaveLvBtnClick();
    /// Writes the balance directly, without a change event; the main screen shows it at its next
    /// refresh, which the close button asks for.
    void OnSaveDiamondBtnClick();
    /// Reads an item id and a count; no grant is attached to it.
    void OnItemBtnClick();

private:
    std::string FieldText(std::string_view name) const;
    void SetField(std::string_view name, const std::string& text);
};

}  // namespace Varnok
