#pragma once

#include <string>
#include <utility>
#include <vector>

#include "hostkit/url_loading/URLConnection.h"

namespace vexel {
namespace network {

// The delegate of one platform connection: gathers the response, its header fields and its body,
// and records the failure of the connection or an HTTP error status.
class HttpAsynConnection : public hostkit::URLConnectionDelegate {
public:
    std::string srcURL;
    std::string sslFile; // a bundle resource of type "der"; empty for none
    hostkit::HTTPURLResponse response;
    std::vector<char> responseData;
    int getDataTime = 0;
    long responseCode = 0;
    std::string statusString;
    std::string responseError; // set for a status outside 200-299
    bool hasResponseError = false;
    std::string connError; // set when the connection failed
    bool hasConnError = false;
    bool finish = false;

    // Runs the request to its end on the calling thread.
    void startRequest(hostkit::URLRequest& request);

    void connectionDidReceiveResponse(const hostkit::HTTPURLResponse& received) override;
    void connectionDidReceiveData(const char* bytes, size_t length) override;
    void connectionDidFailWithError(const std::string& localizedDescription) override;
    void connectionDidFinishLoading() override;

private:
    // Ends the transfer as a failure: its body would pass the engine's limit.
    void refuseBody();
};

} // namespace network
} // namespace vexel
