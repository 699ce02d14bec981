#include "platform/web/bridge_script.h"

namespace platform::web {

namespace {

// Any property is looked up only when script names it. A read that script calls at once is
// one call; a read left uncalled until the current task's microtasks run is one property read.
constexpr std::string_view kBeforeSecret = R"js((function (post) {
  'use strict';
  const secret = ")js";

constexpr std::string_view kAfterSecret = R"js(";
  function encode(value) {
    switch (typeof value) {
      case 'string': return ['s', value];
      case 'number': return ['d', value];
      case 'boolean': return ['b', value];
      case 'undefined': return ['u'];
      default: return value === null ? ['n'] : ['o'];
    }
  }
  function send(name, args, read) {
    const message = {secret: secret, name: name, read: read, args: []};
    for (let i = 0; i < args.length; ++i) {
      message.args.push(encode(args[i]));
    }
    const answer = post(message);
    if (answer && typeof answer.then === 'function') {
      answer.then(undefined, function (error) {
        const text = error && error.message ? error.message : String(error);
        setTimeout(function () { throw new TypeError(text); }, 0);
      });
    }
  }
  const external = new Proxy({}, {
    get: function (target, name) {
      if (typeof name !== 'string') {
        return undefined;
      }
      let called = false;
      queueMicrotask(function () {
        if (!called) {
          send(name, [], true);
        }
      });
      return function () {
        called = true;
        send(name, arguments, false);
      };
    }
  });
  Object.defineProperty(window, 'external', {
    value: external, configurable: true, enumerable: false, writable: false
  });
}))js";

}  // namespace

std::string BridgeScriptSource(std::string_view secret) {
    std::string script;
    script.reserve(kBeforeSecret.size() + secret.size() + kAfterSecret.size());
    script.append(kBeforeSecret).append(secret).append(kAfterSecret);
    return script;
}

}  // namespace platform::web
