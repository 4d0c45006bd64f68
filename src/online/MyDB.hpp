// Class-wide network operations of the game: the one-time install registration. Requests go
// through the HTTP client set with _setClient (the controller sets the platform's at start).
#pragma once

#include <memory>
#include <string>

namespace vako::platform {
class HttpClient;
}

namespace vako {

class MyFileObject;

class MyDB {
  public:
    MyDB() = delete;
    /// Tells the advert server that the game was installed; `os` 1 on iOS, 2 elsewhere. Any
    /// completed answer sets the store's `install` to 1 and commits; a failure changes nothing.
    static void _install(const std::string& domain, const std::string& appName,
                         const std::shared_ptr<MyFileObject>& so, int os);
    /// The client requests go through (null: none is sent).
    static void _setClient(platform::HttpClient* client);
};

} // namespace vako
