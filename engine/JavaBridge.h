#pragma once
// Calls into the phone app's Java side. The desktop has no Java side, so every
// method look-up fails and callers take their no-Java path.

#include <optional>
#include <string>

namespace engine {

struct JavaStaticMethod {
    std::string className;
    std::string methodName;
    std::string signature;
};

class JavaBridge {
  public:
    // The static method, when the platform has it.
    static std::optional<JavaStaticMethod> findStaticMethod(const std::string& className,
                                                            const std::string& methodName,
                                                            const std::string& signature);
    static bool callBooleanMethod(const JavaStaticMethod& method);
    static void callVoidMethod(const JavaStaticMethod& method);
};

} // namespace engine
