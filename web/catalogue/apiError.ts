/** A catalogue failure: the answer's HTTP status (0 when none arrived), a
 *  machine-readable code and a message that is never shown to the user. */
export class ApiError extends Error {
  readonly status: number;
  readonly code: string;

  constructor(status: number, code: string, message: string) {
    super(message);
    this.name = "ApiError";
    this.status = status;
    this.code = code;
  }
}

