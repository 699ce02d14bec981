#include "platform/web/bridge_script.h"

namespace platform::web {

namespace {

// Any property is looked up only when script names it, once per name: a name the host does not
// know throws there and then, where the page can catch it. Calls and reads wait for the end of
// the current task and then go in the order they were made; a read that script calls before
// then is that call, in the read's place, and a read never called is one property read.
constexpr std::string_view kBeforeSecret = R"js((function (post, lookUp) {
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
  function send(entry) {
    const message = {secret: secret, name: entry.name, read: entry.read, args: []};
    for (let i = 0; i < entry.args.length; ++i) {
      message.args.push(encode(entry.args[i]));
    }
    const answer = post(message);
    if (answer && typeof answer.then === 'function') {
      answer.then(undefined, function (error) {
        const text = error && error.message ? error.message : String(error);
        setTimeout(function () { throw new TypeError(text); }, 0);
      });
    }
  }
  let waiting = [];
  function flush() {
    const entries = waiting;
    waiting = [];
    for (let i = 0; i < entries.length; ++i) {
      entries[i].sent = true;
      send(entries[i]);
    }
  }
  function enqueue(entry) {
    if (waiting.length === 0) {
      queueMicrotask(flush);
    }
    waiting.push(entry);
  }
  const named = new Map();
  function check(name) {
    let error = named.get(name);
    if (error === undefined) {
      const answer = lookUp(secret, name);
      error = typeof answer === 'string' ? answer : 'window.external is not available';
      named.set(name, error);
    }
    if (error !== '') {
      throw new TypeError(error);
    }
  }
  const external = new Proxy({}, {
    get: function (target, name) {
      if (typeof name !== 'string') {
        return undefined;
      }
      check(name);
      const entry = {name: name, read: true, args: [], sent: false};
      enqueue(entry);
      return function () {
        const args = Array.prototype.slice.call(arguments);
        if (entry.read && !entry.sent) {
          entry.read = false;
          entry.args = args;
        } else {
          enqueue({name: name, read: false, args: args, sent: false});
        }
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
