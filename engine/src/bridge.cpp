// The static-call bridge and the recording adapter.
#include "eng/bridge.h"

#include "eng/log.h"

namespace eng {

namespace {
// Number of int parameters of a method signature such as "(IIII)V"; -1 if it takes others.
int intParameters(const std::string& signature) {
    // "()V" gives 0, "(II)V" gives 2, and a signature with a string parameter gives -1. The return
    // type is not looked at.
    if (signature.empty() || signature[0] != '(') return -1;
    auto close = signature.find(')');
    if (close == std::string::npos) return -1;
    int n = 0;
    for (std::size_t i = 1; i < close; ++i) {
        if (signature[i] != 'I') return -1;
        ++n;
    }
    return n;
}
}  // namespace

// Created on first use and not deleted, so registered methods remain reachable during shutdown.
JavaBridge& JavaBridge::get() {
    static JavaBridge* instance = new JavaBridge();
    return *instance;
}

// Also drops what a RecordingAdapter registered; its methods must be added again afterwards.
void JavaBridge::reset() {
    voids_.clear();
    strings_.clear();
    onCall = nullptr;
}

void JavaBridge::registerVoid(const std::string& classPath, const std::string& method,
                              const std::string& signature, VoidMethod fn) {
    // The three strings together form the key: registering the same three again replaces the
    // function, while another signature makes a separate entry.
    voids_[{classPath, method, signature}] = std::move(fn);
}

void JavaBridge::registerString(const std::string& classPath, const std::string& method,
                                const std::string& signature, StringMethod fn) {
    strings_[{classPath, method, signature}] = std::move(fn);
}

bool JavaBridge::hasMethod(const std::string& classPath, const std::string& method,
                           const std::string& signature) const {
    Key k{classPath, method, signature};
    return voids_.count(k) || strings_.count(k);
}

bool JavaBridge::callVoid(const std::string& classPath, const std::string& method,
                          const std::string& signature, const std::vector<int>& args) {
    auto it = voids_.find({classPath, method, signature});
    // An unknown method or an empty function yields false without a log line, unlike the wrong
    // number of arguments below.
    if (it == voids_.end() || !it->second) return false;
    // Signatures with non-int parameters count as -1, which no argument count equals, so they are
    // refused here.
    if (intParameters(signature) != static_cast<int>(args.size())) {
        logError("bridge", method + signature + " called with " + std::to_string(args.size()) +
                               " ints; no call made");
        return false;
    }
    VoidMethod fn = it->second;  // the method may re-register or reset
    // The hook is copied before the call as well, so the one set at that moment still runs if the
    // method resets the bridge.
    auto hook = onCall;
    fn(args);
    if (hook) hook(method, signature, args);
    return true;
}

std::optional<std::string> JavaBridge::callString(const std::string& classPath,
                                                  const std::string& method,
                                                  const std::string& signature) {
    auto it = strings_.find({classPath, method, signature});
    if (it == strings_.end() || !it->second) return std::nullopt;
    StringMethod fn = it->second;
    auto hook = onCall;
    std::optional<std::string> answer = fn();
    if (hook) hook(method, signature, {});
    // A method that answers with nothing gives an empty string, so nullopt tells the caller that
    // there was no method to call.
    return answer ? std::move(*answer) : std::string();
}

// --- recording adapter ---------------------------------------------------------------

void RecordingAdapter::addVoid(const std::string& method, const std::string& signature) {
    // The lambda holds copies of the pointer and the strings, not the adapter itself, so it does
    // not depend on the adapter object still existing.
    auto calls = calls_;
    JavaBridge::get().registerVoid(classPath_, method, signature,
                                   [calls, method, signature](const std::vector<int>& args) {
                                       calls->push_back({method, signature, args});
                                   });
}

void RecordingAdapter::addString(const std::string& method, const std::string& signature,
                                 std::optional<std::string> answer) {
    (*answers_)[method].standing = std::move(answer);
    auto calls = calls_;
    auto answers = answers_;
    JavaBridge::get().registerString(
        classPath_, method, signature, [calls, answers, method, signature]() {
            calls->push_back({method, signature, {}});
            // Answers are looked up at call time, so setAnswer and scriptAnswers affect methods
            // already registered. The key is the name alone, so signatures of one method share
            // their answers.
            Answers& a = (*answers)[method];
            // Scripted answers are used up in order before the standing one: with "a" and "b"
            // scripted and "c" standing, the calls return a, b, c, c. A scripted nullopt uses up a
            // turn too.
            if (!a.scripted.empty()) {
                auto v = a.scripted.front();
                a.scripted.erase(a.scripted.begin());
                return v;
            }
            return a.standing;
        });
}

// Replaces the standing answer only; scripted answers still waiting are returned before it.
void RecordingAdapter::setAnswer(const std::string& method, std::optional<std::string> answer) {
    (*answers_)[method].standing = std::move(answer);
}

void RecordingAdapter::scriptAnswers(const std::string& method,
                                     std::vector<std::optional<std::string>> answers) {
    auto& s = (*answers_)[method].scripted;
    // Appends, so a second script continues after what is left of the first.
    s.insert(s.end(), answers.begin(), answers.end());
}

// Matches the name across signatures and returns copies in call order, so later calls do not
// change the result.
std::vector<RecordingAdapter::Call> RecordingAdapter::callsOf(const std::string& method) const {
    std::vector<Call> out;
    for (const auto& c : *calls_)
        if (c.method == method) out.push_back(c);
    return out;
}

}  // namespace eng
