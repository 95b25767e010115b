// The static-call bridge and the recording adapter.
#include <string>
#include <vector>

#include "eng/bridge.h"
#include "media_fixture.h"

using namespace eng;
using media_test::StageTest;

namespace {
// Exercises calls made by class, method name and signature, as a game would make into Java.
// Handlers are registered on the shared JavaBridge, either directly or through a RecordingAdapter,
// and then called by the same three strings. A void call reports success as a bool; a string call
// gives an optional, which is empty when no method was found.
const std::string kClass = "org/example/AdAdapter";
}

class Bridge : public StageTest {
protected:
    JavaBridge& br = JavaBridge::get();
};

TEST_F(Bridge, NothingIsRegisteredByDefaultAndAFailedLookUpMakesNoCall) {
    EXPECT_FALSE(br.hasMethod(kClass, "moreApps", "()V"));
    EXPECT_FALSE(br.callVoid(kClass, "moreApps", "()V"));
    EXPECT_EQ(br.callString(kClass, "bannerHeight", "()Ljava/lang/String;"), std::nullopt);

    int calls = 0;
    br.registerVoid(kClass, "moreApps", "()V", [&](const std::vector<int>&) { ++calls; });
    // Class, name and signature must all match.
    EXPECT_FALSE(br.callVoid("other/Class", "moreApps", "()V"));
    // Names are compared with case, so this differs from the registered moreApps.
    EXPECT_FALSE(br.callVoid(kClass, "moreapps", "()V"));
    EXPECT_FALSE(br.callVoid(kClass, "moreApps", "(I)V", {1}));
    EXPECT_FALSE(br.callString(kClass, "moreApps", "()V"));  // a void method is no string method
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(br.callVoid(kClass, "moreApps", "()V"));
    EXPECT_EQ(calls, 1);
    // Drops the registrations, so the call that worked a moment ago fails again.
    br.reset();
    EXPECT_FALSE(br.callVoid(kClass, "moreApps", "()V"));
}

TEST_F(Bridge, IntArgumentsMatchTheSignature) {
    std::vector<std::vector<int>> got;
    auto rec = [&](const std::vector<int>& a) { got.push_back(a); };
    br.registerVoid(kClass, "showRectangleBanner", "(I)V", rec);
    br.registerVoid(kClass, "showIconAd", "(IIII)V", rec);
    EXPECT_TRUE(br.callVoid(kClass, "showRectangleBanner", "(I)V", {1}));
    EXPECT_TRUE(br.callVoid(kClass, "showIconAd", "(IIII)V", {887, 1346, 140, 187}));
    // The signature asks for four ints and two are given: the call returns false and logs an error
    // with the method's name, and the handler does not run, so got stays at two entries.
    EXPECT_FALSE(br.callVoid(kClass, "showIconAd", "(IIII)V", {1, 2}));  // logged, no call
    EXPECT_EQ(got, (std::vector<std::vector<int>>{{1}, {887, 1346, 140, 187}}));
    EXPECT_EQ(logCount(LogLevel::Error, "showIconAd"), 1u);
}

TEST_F(Bridge, NullStringReadsAsEmpty) {
    br.registerString(kClass, "isIconLoaded", "()Ljava/lang/String;", [] { return std::nullopt; });
    br.registerString(kClass, "bannerHeight", "()Ljava/lang/String;", [] { return std::string("50"); });
    // A handler's null becomes an empty string inside a filled optional, so callers can still tell
    // it from nullopt, which means that no method was found.
    EXPECT_EQ(br.callString(kClass, "isIconLoaded", "()Ljava/lang/String;"), std::string());
    EXPECT_EQ(br.callString(kClass, "bannerHeight", "()Ljava/lang/String;"), std::string("50"));
}

TEST_F(Bridge, OnCallSeesEverySuccessfulCall) {
    std::vector<std::string> trace;
    br.onCall = [&](const std::string& m, const std::string& sig, const std::vector<int>& a) {
        trace.push_back(m + sig + std::to_string(a.size()));
    };
    br.registerVoid(kClass, "hideBanner", "()V", [](const std::vector<int>&) {});
    br.registerString(kClass, "isIconLoaded", "()Ljava/lang/String;", [] { return std::string("YES"); });
    br.callVoid(kClass, "hideBanner", "()V");
    br.callVoid(kClass, "missing", "()V");
    br.callString(kClass, "isIconLoaded", "()Ljava/lang/String;");
    // Each entry is name, signature and argument count, so hideBanner with no arguments reads
    // "hideBanner()V0". The failed call to "missing" leaves no entry.
    EXPECT_EQ(trace, (std::vector<std::string>{"hideBanner()V0", "isIconLoaded()Ljava/lang/String;0"}));
}

TEST_F(Bridge, RecordingAdapterAnswersFromItsScriptAndLogsCalls) {
    RecordingAdapter ad(kClass);
    ad.addVoid("showIconAd", "(IIII)V");
    ad.addString("bannerHeight", "()Ljava/lang/String;", std::string("50"));
    // Scripted answers are used up in order before the standing one: "7", then null read as empty,
    // then "50" again. setAnswer() afterwards replaces the standing answer.
    ad.scriptAnswers("bannerHeight", {std::string("7"), std::nullopt});
    const std::string sig = "()Ljava/lang/String;";
    EXPECT_EQ(br.callString(kClass, "bannerHeight", sig), std::string("7"));
    EXPECT_EQ(br.callString(kClass, "bannerHeight", sig), std::string(""));
    EXPECT_EQ(br.callString(kClass, "bannerHeight", sig), std::string("50"));
    ad.setAnswer("bannerHeight", std::string("90"));
    EXPECT_EQ(br.callString(kClass, "bannerHeight", sig), std::string("90"));
    br.callVoid(kClass, "showIconAd", "(IIII)V", {0, 1920, 0, 0});
    // Four string calls and one void call, kept in one log that callsOf() filters by method name.
    ASSERT_EQ(ad.calls().size(), 5u);
    auto icon = ad.callsOf("showIconAd");
    // Stops the test here if the call was not recorded, since icon[0] must not be read from an
    // empty vector.
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_EQ(icon[0].args, (std::vector<int>{0, 1920, 0, 0}));
    EXPECT_EQ(ad.callsOf("bannerHeight").size(), 4u);
}

TEST_F(Bridge, AdapterGoneBeforeTheBridgeIsHarmless) {
    {
        RecordingAdapter ad(kClass);
        ad.addString("isIconLoaded", "()Ljava/lang/String;", std::string("YES"));
    }
    EXPECT_EQ(br.callString(kClass, "isIconLoaded", "()Ljava/lang/String;"), std::string("YES"));
}
