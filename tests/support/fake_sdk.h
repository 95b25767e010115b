#pragma once
// A recording fake of the advertising SDK's Java adapter, registered on the bridge.
#include <string>
#include <vector>

class FakeSdk {
public:
    void install();                           // registers every adapter method on eng::JavaBridge
    void setBannerHeight(std::string text);   // answer of "bannerHeight" (default "0")
    void setIconLoaded(std::string text);     // answer of "isIconLoaded" (default "YES")
    void setAlertLoaded(std::string text);    // answer of "isAlertLoaded" (default "YES")
    void setNullAnswers(bool on);             // string methods answer a null string

    struct Call {
        std::string method, signature;
        std::vector<int> args;
    };
    const std::vector<Call>& calls() const { return calls_; }
    std::vector<std::string> methods() const;  // method names in call order
    int count(const std::string& method) const;
    void clearCalls() { calls_.clear(); }
    // The arguments of the last call of a method (empty when it was never called).
    std::vector<int> lastArgs(const std::string& method) const;

    struct Method {
        const char* name;
        const char* signature;
        bool answersString;
    };
    static const std::vector<Method>& adapterMethods();

private:
    std::string bannerHeight_ = "0";
    std::string iconLoaded_ = "YES";
    std::string alertLoaded_ = "YES";
    bool nullAnswers_ = false;
    std::vector<Call> calls_;
};
