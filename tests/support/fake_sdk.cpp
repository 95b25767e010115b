/*
 * Stands in for the Java side of the advertising adapter: each method in one table is registered
 * on the bridge with a lambda that logs the call, and the string methods then answer from settable
 * fields. Answers are read at call time, so the setters work before or after install(). The
 * lambdas capture this, so the object must outlive any call the bridge can still make to them.
 */
#include "support/fake_sdk.h"

#include <algorithm>
#include <optional>

#include "app/Kestrovane.h"
#include "eng/bridge.h"

const std::vector<FakeSdk::Method>& FakeSdk::adapterMethods() {
    // The flag must agree with the return type in the signature, since install() picks the string
    // or the void handler by it.
    static const std::vector<Method> kMethods = {
        {"ShowAlertAD", "()V", false},
        {"isAlertLoaded", "()Ljava/lang/String;", true},
        {"IconAdShow", "()V", false},
        {"isIconLoaded", "()Ljava/lang/String;", true},
        {"bannerHeight", "()Ljava/lang/String;", true},
        {"moreApps", "()V", false},
        {"interstitialAd", "()V", false},
        {"bannerAdTop", "()V", false},
        {"bannerAdBottom", "()V", false},
        {"hideBanner", "()V", false},
        {"showRectangleBanner", "(I)V", false},
        {"rectangleBannerHide", "()V", false},
        {"showIconAd", "(IIII)V", false},
    };
    return kMethods;
}

void FakeSdk::install() {
    auto& bridge = eng::JavaBridge::get();
    for (const Method& m : adapterMethods()) {
        const std::string name = m.name, signature = m.signature;
        if (m.answersString) {
            bridge.registerString(Kestrovane::kAdapterClass, name, signature,
                                  [this, name, signature]() -> std::optional<std::string> {
                                      // Logged before the null check, so a call that answers null
                                      // still counts.
                                      calls_.push_back({name, signature, {}});
                                      if (nullAnswers_) return std::nullopt;
                                      if (name == "bannerHeight") return bannerHeight_;
                                      if (name == "isIconLoaded") return iconLoaded_;
                                      // Of the table's string methods only isAlertLoaded gets
                                      // here; a new one without its own branch would answer the
                                      // alert text.
                                      return alertLoaded_;
                                  });
        } else {
            bridge.registerVoid(Kestrovane::kAdapterClass, name, signature,
                                [this, name, signature](const std::vector<int>& args) {
                                    calls_.push_back({name, signature, args});
                                });
        }
    }
}

void FakeSdk::setBannerHeight(std::string text) { bannerHeight_ = std::move(text); }
void FakeSdk::setIconLoaded(std::string text) { iconLoaded_ = std::move(text); }
void FakeSdk::setAlertLoaded(std::string text) { alertLoaded_ = std::move(text); }
void FakeSdk::setNullAnswers(bool on) { nullAnswers_ = on; }

std::vector<std::string> FakeSdk::methods() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const Call& c : calls_) out.push_back(c.method);
    return out;
}

int FakeSdk::count(const std::string& method) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [&](const Call& c) { return c.method == method; }));
}

std::vector<int> FakeSdk::lastArgs(const std::string& method) const {
    // Searches from the newest call back: after showRectangleBanner with 1 and then 2 the result
    // is {2}.
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->method == method) return it->args;
    return {};
}
