// The windows of customers and suppliers register themselves from their own files.
