#pragma once
// The static-call bridge: static methods looked up by class path, name and signature.
#include <functional>
#include <map>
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
    // A failed look-up makes no call and answers false.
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

}  // namespace eng
