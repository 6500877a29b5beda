// The program's WebAssembly, downloaded with its progress on the page's bar
// and compiled while it arrives: the response's body is read through a
// stream that counts its bytes on their way into
// WebAssembly.instantiateStreaming.  The counted stream goes out as a
// Response of type application/wasm, so a server that sends another type
// still gets a streaming compile.  Where the browser cannot stream, the bytes
// are gathered (still counted) and compiled whole.  The file is named by the
// script element's data-wasm.
(function() {
  var wasmFile = document.currentScript.dataset.wasm;

  // The total to count towards: the Content-Length, unless the body is
  // encoded (gzip...), when it counts the encoded bytes and not the ones the
  // stream gives.
  function totalBytes(response) {
    var length = Number(response.headers.get('Content-Length'));
    var encoding = response.headers.get('Content-Encoding');
    return length > 0 && (!encoding || encoding === 'identity') ? length : 0;
  }

  function countedBody(response, onDone) {
    var total = totalBytes(response), loaded = 0;
    var reader = response.body.getReader();
    showDownload(0, total);
    return new ReadableStream({
      pull: function(controller) {
        return reader.read().then(function(step) {
          if (step.done) {
            onDone(loaded);
            controller.close();
            return;
          }
          loaded += step.value.byteLength;
          showDownload(loaded, total);
          controller.enqueue(step.value);
        });
      },
      cancel: function(reason) {
        return reader.cancel(reason);
      }
    });
  }

  function instantiate(response, imports, onDone) {
    var canStream = typeof WebAssembly.instantiateStreaming === 'function';
    if (!response.body || typeof ReadableStream !== 'function') {
      showDownload(0, 0);
      return response.arrayBuffer().then(function(bytes) {
        onDone(bytes.byteLength);
        return WebAssembly.instantiate(bytes, imports);
      });
    }
    var body = countedBody(response, onDone);
    if (canStream) {
      return WebAssembly.instantiateStreaming(
          new Response(body, {headers: {'Content-Type': 'application/wasm'}}), imports);
    }
    return new Response(body).arrayBuffer().then(function(bytes) {
      return WebAssembly.instantiate(bytes, imports);
    });
  }

  Module.instantiateWasm = function(imports, receiveInstance) {
    var url = new URL(wasmFile, document.baseURI).href;
    var downloaded = false;
    var onDone = function(bytes) {
      downloaded = true;
      showDownloaded(bytes);
    };
    fetch(url, {credentials: 'same-origin'})
        .then(function(response) {
          if (!response.ok)
            throw new Error('the server answered ' + response.status + ' ' + response.statusText);
          return instantiate(response, imports, onDone);
        })
        .then(function(result) {
          receiveInstance(result.instance, result.module);
        })
        .catch(function(error) {
          var reason = error && error.message ? error.message : String(error);
          if (downloaded)
            showStop(programName() + ' has stopped: ' + reason);
          else
            showStop('Could not load ' + url + ': ' + reason);
        });
    return {}; // the exports come later, through receiveInstance
  };
})();
