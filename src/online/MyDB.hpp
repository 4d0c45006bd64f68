// Class-wide network operations of the game. The install registration's request arrives with
// the online work; until then _install sends nothing.
#pragma once

#include <memory>
#include <string>

namespace vako {

class MyFileObject;

class MyDB {
  public:
    MyDB() = delete;
    /// Tells the advert server once that the game was installed; `os` 1 on iOS, 2 elsewhere.
    static void _install(const std::string& domain, const std::string& appName,
                         const std::shared_ptr<MyFileObject>& so, int os);
};

} // namespace vako
