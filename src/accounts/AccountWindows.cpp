// The windows of the chart of accounts register themselves from their own files.
