#pragma once
// A tutorial chart: three steps of a feature with small pictures and a confirm button. Five
// layouts share this class; the step's first parameter picks the texts.

#include <any>
#include <functional>

#include "screenkit/ScreenForm.h"

namespace Varnok {

class UIGuideFlowChartForm : public ScreenForm {
public:
    /// The texts of one chart: title, the three steps, the description and the six picture
    /// captions; an empty key keeps what the layout shows.
    struct TextSet {
        const char* title = "";
        const char* one = "";
        const char* two = "";
        const char* three = "";
        const char* des = "";
        const char* icons[6] = {"", "", "", "", "", ""};
        bool clearDes = false;
    };
    /// The chart texts of set 1 to 5; other sets keep the layout's.
    static TextSet TextsOf(int set);

    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void FillTexts(int set);
    void SetKeyed(const char* widget, const std::string& key);

    std::function<void()> closeCallBack_;
    bool inert_ = false;
};

}  // namespace Varnok
