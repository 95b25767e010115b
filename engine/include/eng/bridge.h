#pragma once
// The static-call bridge: static methods looked up by class path, name and signature.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace eng {

class JavaBridge {
public:
    static JavaBridge& get();
    void reset();  // nothing is registered by default

    // A string method may answer "null" (nullopt), which callers read as "".
    using VoidMethod = std::function<void(const std::vector<int>& args)>;
    using StringMethod = std::function<std::optional<std::string>()>;

    void registerVoid(const std::string& classPath, const std::string& method,
                      const std::string& signature, VoidMethod fn);
    void registerString(const std::string& classPath, const std::string& method,
                        const std::string& signature, StringMethod fn);
    void unregisterAll() { reset(); }

    bool hasMethod(const std::string& classPath, const std::string& method,
                   const std::string& signature) const;
    // A failed look-up makes no call and answers false; so does an argument count that does
    // not match the signature's ints (logged).
    bool callVoid(const std::string& classPath, const std::string& method,
                  const std::string& signature, const std::vector<int>& args = {});
    // A failed look-up makes no call and answers nullopt; a null string reads as "".
    std::optional<std::string> callString(const std::string& classPath, const std::string& method,
                                          const std::string& signature);

    // Called on every successful call (traces): method, signature, int args.
    std::function<void(const std::string&, const std::string&, const std::vector<int>&)> onCall;

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    std::map<Key, VoidMethod> voids_;
    std::map<Key, StringMethod> strings_;
};

// A fake adapter class for tests and the desktop host: registers its methods on the bridge
// under one class path, answers string methods from a script and logs every call.
class RecordingAdapter {
public:
    explicit RecordingAdapter(std::string classPath) : classPath_(std::move(classPath)) {}
    struct Call {
        std::string method;
        std::string signature;
        std::vector<int> args;
    };
    // Registers a void method that only records its calls.
    void addVoid(const std::string& method, const std::string& signature);
    // Registers a string method answering `answer` (nullopt: a null string) until changed.
    void addString(const std::string& method, const std::string& signature,
                   std::optional<std::string> answer);
    void setAnswer(const std::string& method, std::optional<std::string> answer);
    // Answers handed out once each, in order, before the standing answer is used again.
    void scriptAnswers(const std::string& method, std::vector<std::optional<std::string>> answers);

    const std::vector<Call>& calls() const { return *calls_; }
    std::vector<Call> callsOf(const std::string& method) const;
    void clearCalls() { calls_->clear(); }
    const std::string& classPath() const { return classPath_; }

private:
    struct Answers {
        std::optional<std::string> standing;
        std::vector<std::optional<std::string>> scripted;
    };
    std::string classPath_;
    // Shared with the registered closures, so they stay valid whatever outlives what.
    std::shared_ptr<std::vector<Call>> calls_ = std::make_shared<std::vector<Call>>();
    std::shared_ptr<std::map<std::string, Answers>> answers_ =
        std::make_shared<std::map<std::string, Answers>>();
};

}  // namespace eng
