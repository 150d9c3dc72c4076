/*
 * Passes progress calls either to a replacement object or to the program's progress window.
 * Progress() makes that choice anew on each call, and the forwarding object in turn looks up the
 * window on each call, so neither a change of replacement nor a window created or destroyed later
 * leaves a stale target behind.
 */
#include "base/forms/FormProgressLink.h"

#include "base/forms/fCustomProgress.h"

namespace FormProgressLink {

namespace {

// The program's progress window; every call does nothing without one.
class TWindowProgress final : public IProgress {
public:
    void Reset(bool ShowCountDown, const QString& Title) override {
        if (auto* form = Form()) form->Reset(ShowCountDown, Title);
    }
    void SetCaption(const QString& Value) override {
        if (auto* form = Form()) form->SetCaption(Value);
    }
    void SetProgress(Extended Value) override {
        if (auto* form = Form()) form->SetProgress(Value);
    }
    Extended Progress() const override {
        // The pointer is fetched once and tested before use; without a window the fraction reads
        // as 0.
        auto* form = Form();
        return form ? form->Progress() : 0;
    }
    bool Canceled() override {
        auto* form = Form();
        return form && form->Canceled();
    }
    void SetCanceled(bool Value) override {
        if (auto* form = Form()) form->SetCanceled(Value);
    }
    void SetShowCancelButton(bool Value) override {
        if (auto* form = Form()) form->SetShowCancelButton(Value);
    }
    void Show() override {
        if (auto* form = Form()) form->show();
    }
    void Close() override {
        if (auto* form = Form()) form->close();
    }
    bool Visible() const override {
        auto* form = Form();
        return form && form->isVisible();
    }

private:
    static TFormCustomProgress* Form() { return fCustomProgress::FormProgress.data(); }
};

// Not owned: whoever sets it keeps it alive until another value or null is set.
IProgress* gReplacement = nullptr;

} // namespace

IProgress& Progress() {
    static TWindowProgress window;
    return gReplacement ? *gReplacement : window;
}

void SetProgress(IProgress* Value) {
    gReplacement = Value;
}

} // namespace FormProgressLink
