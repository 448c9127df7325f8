#pragma once
// What opening a screen by id needs to know of the screen table.

#include <optional>
#include <string>

namespace Varnok {

/// One screen's row: its layout asset, its group and how it opens.
struct UIFormRow {
    std::string assetName;
    std::string groupName;
    bool allowMultiInstance = false;
    bool pauseCoveredUIForm = false;
};

/// The screen table as the data module that holds it offers it.
class UIFormTable {
public:
    virtual ~UIFormTable() = default;
    /// The row of `uiFormId`, or none.
    virtual std::optional<UIFormRow> FindUIForm(int uiFormId) const = 0;
};

}  // namespace Varnok
